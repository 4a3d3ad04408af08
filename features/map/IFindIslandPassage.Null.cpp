#include "features/map/IFindIslandPassage.h"

#include "core/Services.h"

namespace game::map {

namespace {

class NullFindIslandPassage final : public IFindIslandPassage {
public:
    bool IsPlayingFindIsland() override { return false; }
};

}  // namespace

IFindIslandPassage& IFindIslandPassage::Null() {
    static NullFindIslandPassage instance;
    return instance;
}

ISLAND_SERVICE(IFindIslandPassage);

}  // namespace game::map
