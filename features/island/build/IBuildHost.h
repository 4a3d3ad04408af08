#pragma once
// What the build manager asks of the game above it and of the island scene: the game
// data refresh, the passage to the next island, and the scene's buildings. The client
// provides it at start-up; unprovided, a refresh does nothing and the passage is only
// logged.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace pb {
class PlanetOperationRsp;
}

namespace game::island {

class IBuildHost {
public:
    static constexpr std::string_view ServiceName = "IBuildHost";
    static IBuildHost& Null();
    virtual ~IBuildHost() = default;

    // Reads coins, shields and the island anew from the server (GameController.UpdateGame).
    virtual engine::Routine UpdateGame() = 0;
    // The server answered a planet operation with Next (FindNewIslandMgr.TryFindNewIsland).
    virtual void TryFindNewIsland(std::shared_ptr<const pb::PlanetOperationRsp> reply) = 0;
    // The scene's building `index` (0-based) is made anew at its model's level.
    virtual engine::Routine CreatBuilding(std::int32_t index) = 0;
    // The scene's buildings follow the island record.
    virtual engine::Routine UpdateBuildings() = 0;
    // The shield-placing effect on building `index` (0-based).
    virtual void PlayShieldInsetEffect(std::int32_t index) = 0;
    // Whether the island's scene bundle and its window bundle are loaded.
    virtual bool IsIslandLoaded(std::int32_t islandId) = 0;
    // The island's name (IslandAsset.GetIslandNameById).
    virtual std::string GetIslandNameById(std::int32_t islandId) = 0;
    // A sprite of the island's window bundle ("{building}_{level}_0"); null when absent.
    virtual std::shared_ptr<engine::assets::Sprite> GetBuildingIcon(std::int32_t islandId, const std::string& name) = 0;
};

// The offers and prompts that may follow a build: the coin shortcut (shop), the
// push-permission prompt and the passed-a-friend notice.
class IBuildOffers {
public:
    static constexpr std::string_view ServiceName = "IBuildOffers";
    static IBuildOffers& Null();
    virtual ~IBuildOffers() = default;

    // ShortCutManager.SetQuickPayMoney(price), then Show(FastPayMoney, Build).
    virtual void OfferCoins(std::int64_t price) = 0;
    // NotificationContext.ShowNotification(level): may queue the push-permission prompt.
    virtual void ShowNotification(std::int32_t level) = 0;
    // BeyondFriendController.ShowBeyondFriendRank().
    virtual void ShowBeyondFriendRank() = 0;
};

}  // namespace game::island
