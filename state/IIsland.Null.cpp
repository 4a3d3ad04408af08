#include "state/IIsland.h"

#include "core/Services.h"

namespace game {

namespace {

class NullIsland final : public IIsland {
public:
    bool IsPlayingFindIsland() override {
        Services::LogMissing(ServiceName, "IsPlayingFindIsland");
        return false;
    }
    void InitMapThemeConfig(int, int) override { Services::LogMissing(ServiceName, "InitMapThemeConfig"); }
};

}  // namespace

IIsland& IIsland::Null() {
    static NullIsland null;
    return null;
}
ISLAND_SERVICE(IIsland);

}  // namespace game
