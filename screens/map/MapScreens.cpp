/*
 * Connects the map's screens to the rest of the game: it registers the prefab builders and
 * provides an IWorldMap that passes its calls on to UIMapAerialViewNew and keeps no state itself.
 */
#include "screens/map/MapScreens.h"

#include <memory>
#include <utility>

#include "core/Services.h"
#include "features/island/IWorldMap.h"
#include "screens/map/MapPrefabs.h"
#include "screens/map/UIMapAerialViewNew.h"

namespace game::map {

namespace {

class WorldMap final : public IWorldMap {
public:
    engine::Routine Show(MapWinParams params) override {
        UIMapAerialViewNew::MapCallback onLoaded, onFailed;
        // Wrapped only when set: a lambda around an empty function would look like a real callback
        // and throw when called.
        if (params.onLoaded) onLoaded = [f = std::move(params.onLoaded)](UIMapAerialViewNew* view) { f(view); };
        if (params.onFailed) onFailed = [f = std::move(params.onFailed)](UIMapAerialViewNew* view) { f(view); };
        co_await UIMapAerialViewNew::Show(std::move(params.onGoBack), params.playingFindNewIslandAnimation,
                                          std::move(onLoaded), std::move(onFailed));
    }
    engine::Routine ShowOnPlayFindNewIsland() override { return UIMapAerialViewNew::ShowOnPlayFindNewIsland(); }
    engine::Routine GoBackAndDestroy(std::function<void()> onSkyShowing) override {
        return UIMapAerialViewNew::GoBackAndDestroy(std::move(onSkyShowing));
    }
};

}  // namespace

void RegisterMapScreens() { MapPrefabs::Register(); }

// The service is filed under `owner`, so Services::RemoveAllFor with the same owner withdraws it.
void ProvideWorldMap(Owner owner) { Services::Provide<IWorldMap>(std::make_shared<WorldMap>(), owner); }

}  // namespace game::map
