#include "features/island/IWorldMap.h"

#include "core/Services.h"

namespace game {

namespace {

class NullWorldMap final : public IWorldMap {
public:
    engine::Routine Show(MapWinParams) override {
        Services::LogMissing(ServiceName, "Show");
        co_return;
    }
    engine::Routine ShowOnPlayFindNewIsland() override {
        Services::LogMissing(ServiceName, "ShowOnPlayFindNewIsland");
        co_return;
    }
    // No map to hide: the sky is there at once, so a passage waiting for it goes on.
    engine::Routine GoBackAndDestroy(std::function<void()> onSkyShowing) override {
        Services::LogMissing(ServiceName, "GoBackAndDestroy");
        if (onSkyShowing) onSkyShowing();
        co_return;
    }
};

}  // namespace

IWorldMap& IWorldMap::Null() {
    static NullWorldMap null;
    return null;
}
ISLAND_SERVICE(IWorldMap);

}  // namespace game
