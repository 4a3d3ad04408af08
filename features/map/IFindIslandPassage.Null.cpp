/*
 * Fallback for the find-island passage: with no real provider the sequence counts as not playing,
 * so callers need no null check.
 */
#include "features/map/IFindIslandPassage.h"

#include "core/NullService.h"

namespace game::map {

namespace {

class NullFindIslandPassage final : public NullService<IFindIslandPassage> {
public:
    bool IsPlayingFindIsland() override { return false; }
};

}  // namespace

IFindIslandPassage& IFindIslandPassage::Null() { return NullInstance<NullFindIslandPassage>(); }

ISLAND_SERVICE(IFindIslandPassage);

}  // namespace game::map
