#include "features/island/IWorldMap.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullWorldMap final : public NullService<IWorldMap> {
public:
    engine::Routine Show(MapWinParams) override { return MissingRoutine("Show"); }
    engine::Routine ShowOnPlayFindNewIsland() override { return MissingRoutine("ShowOnPlayFindNewIsland"); }
    // No map to hide: the sky is there at once, so a passage waiting for it goes on.
    engine::Routine GoBackAndDestroy(std::function<void()> onSkyShowing) override {
        Missing("GoBackAndDestroy");
        if (onSkyShowing) onSkyShowing();
        co_return;
    }
};

}  // namespace

IWorldMap& IWorldMap::Null() { return NullInstance<NullWorldMap>(); }
ISLAND_SERVICE(IWorldMap);

}  // namespace game
