#pragma once
// Visiting an island: the visit island (FriendIsland, on the main scene's second island,
// Global.friendIsland) shows another player's island from the planet-info call 370002,
// or one of the player's own finished islands with every building at its top level.
// The visit window (UICheckIsland, "CheckIsland/UI_CheckIsland") asks for it through
// "ToFriendIsland", "ToSelfIsland" and "HideFriendIsland", and hears back on
// "FriendIslandDataBack". A failed island bundle load is retried every 3 s while the
// loading indicator shows, until the visit is replaced or hidden.

#include <any>
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {
class AssetBundleOperation;
class Island;
class IslandData;
class IslandLoading;
class PlayerInfoUI;
class CheckIslandInfo;
}  // namespace game
namespace engine {
struct Finger;
}

namespace game::map {

class FriendIsland : public engine::Component {
public:
    static constexpr const char* LogTag = "FriendIsland";
    static constexpr float RetryInterval = 3;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // The record built for one of the player's own islands (made once, reused).
    std::shared_ptr<IslandData> GetSelfIslandData(int islandId);
    Island* island() const { return _island.get(); }
    bool requesting() const { return _requestDataRoutine.IsRunning(); }

    void OnToFriendIsland(const std::any& arg);
    void OnToSelfIsland(const std::any& arg);
    void OnHideFriendIsland(const std::any& arg);

private:
    void Deactive();
    engine::Routine GetIslandData(std::int64_t uid);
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

class UICheckIsland : public UIWin {
public:
    static constexpr const char* AssetPath = "CheckIsland/UI_CheckIsland";
    static constexpr int NameLengthLimit = 5;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnWinDisable() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;
    void OnWinDestroy() override;

    void OnClickNextIsland();
    void OnClickPreviousIsland();
    void OnFingerSwipe(const engine::Finger& finger);
    void OnFriendIslandDataBack(const std::any& arg);

    const CheckIslandInfo* info() const { return _info.get(); }
    engine::GameObject* previousButton() const { return _previousButtonGO.get(); }
    engine::GameObject* nextButton() const { return _nextButtonGO.get(); }
    engine::GameObject* closeButton() const { return _closeButton.get(); }
    engine::ui::Text* islandNameText() const { return _islandNameText.get(); }

private:
    bool IsOwnIsland() const;
    void InitDisplay();
    void SetSwitchIslandButtonActive();
    void ShowSelfIsland();
    engine::Routine ShowDetail();

    engine::Ref<engine::GameObject> _cameraButton, _previousButtonGO, _nextButtonGO, _closeButton;
    engine::Ref<PlayerInfoUI> _playerInfoUI;
    engine::Ref<engine::ui::Text> _islandNameText;
    std::shared_ptr<IslandData> _islandData;
    std::shared_ptr<CheckIslandInfo> _info;
};

}  // namespace game::map
