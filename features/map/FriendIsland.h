#pragma once
// Visiting an island: the visit island (FriendIsland, on the main scene's second island,
// Global.friendIsland) shows another player's island from the planet-info call 370002,
// or one of the player's own finished islands with every building at its top level.
// The visit window (UICheckIsland, a window of the map's screens) asks for it through
// "ToFriendIsland", "ToSelfIsland" and "HideFriendIsland", and hears back on
// "FriendIslandDataBack". A failed island bundle load is retried every 3 s while the
// loading indicator shows, until the visit is replaced or hidden.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "core/GameComponent.h"
#include "core/UserId.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {
class AssetBundleOperation;
class Island;
class IslandData;
class IslandLoading;
}  // namespace game

namespace game::map {

// Whether the camera has reached the visit view; true with no camera, so nothing waits.
bool CameraOnCheckIsland();

class FriendIsland : public GameComponent {
public:
    static constexpr const char* LogTag = "FriendIsland";
    static constexpr float RetryInterval = 3;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;

    // The record built for one of the player's own islands (made once, reused).
    std::shared_ptr<IslandData> GetSelfIslandData(int islandId);
    Island* island() const { return _island.get(); }
    bool requesting() const { return _requestDataRoutine.IsRunning(); }

    void OnToFriendIsland(const UserId& uid);
    void OnToSelfIsland(const std::int32_t& id);
    void OnHideFriendIsland();

private:
    void Deactive();
    engine::Routine GetIslandData(UserId uid);
    engine::Routine HideIsland();
    engine::Routine ShowIsland(std::shared_ptr<IslandData> islandData);
    void StartCamera();

    engine::Ref<Island> _island;
    engine::Ref<IslandLoading> _loading;
    engine::RoutineHandle _requestDataRoutine, _showRoutine, _hideRoutine;
    std::shared_ptr<AssetBundleOperation> _operation;
    std::string _operationBundle;
    std::shared_ptr<IslandData> _selfIslandData;
};

}  // namespace game::map
