/*
 * Connects the map to the service registry: one adapter forwards the theme range and the sequence
 * flag, the other puts the visit driver on an island object. Neither keeps state of its own.
 */
#include "features/map/MapServices.h"

#include <memory>

#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/island/scene/IslandSceneHosts.h"
#include "features/map/FriendIsland.h"
#include "features/map/IFindIslandPassage.h"
#include "features/map/MapDataManager.h"
#include "state/IIsland.h"

namespace game::map {

namespace {

class MapIsland final : public IIsland {
public:
    // The passage is looked up on each call, not stored, so the answer comes from whichever
    // provider is registered then.
    bool IsPlayingFindIsland() override { return Services::Get<IFindIslandPassage>().IsPlayingFindIsland(); }
    void InitMapThemeConfig(int maxTheme, int minTheme) override {
        MapDataManager::Instance()->InitMapThemeConfig(maxTheme, minTheme);
    }
};

class VisitIslandHost final : public IVisitIslandHost {
public:
    void Decorate(engine::GameObject& island) override {
        // Adding only when absent keeps a repeated call from putting a second driver on the same
        // island.
        if (!island.GetComponent<FriendIsland>()) island.AddComponent<FriendIsland>();
    }
};

}  // namespace

void ProvideMapServices(Owner owner) { Services::Provide<IIsland>(std::make_shared<MapIsland>(), owner); }

void ProvideVisitIsland(Owner owner) { Services::Provide<IVisitIslandHost>(std::make_shared<VisitIslandHost>(), owner); }

}  // namespace game::map
