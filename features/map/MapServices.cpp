#include "features/map/MapServices.h"

#include <memory>

#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/island/scene/IslandScenePrefabs.h"
#include "features/map/FriendIsland.h"
#include "features/map/MapDataManager.h"
#include "state/IIsland.h"

namespace game::map {

namespace {

class MapIsland final : public IIsland {
public:
    bool IsPlayingFindIsland() override { return isPlayingFindIsland && isPlayingFindIsland(); }
    void InitMapThemeConfig(int maxTheme, int minTheme) override {
        MapDataManager::Instance()->InitMapThemeConfig(maxTheme, minTheme);
    }
};

}  // namespace

void ProvideMapServices(Owner owner) { Services::Provide<IIsland>(std::make_shared<MapIsland>(), owner); }

void RegisterVisitIsland() {
    IslandScenePrefabs::decorateFriendIsland = [](engine::GameObject& island) {
        if (!island.GetComponent<FriendIsland>()) island.AddComponent<FriendIsland>();
    };
}

}  // namespace game::map
