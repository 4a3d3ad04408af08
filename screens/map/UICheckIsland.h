#pragma once
// The visit window ("CheckIsland/UI_CheckIsland"): the visited player's card and island
// name, the previous and next buttons through the player's own finished islands, and the
// close button. It asks the visit island (FriendIsland) for the island through
// "ToFriendIsland", "ToSelfIsland" and "HideFriendIsland", and hears back on
// "FriendIslandDataBack".

#include <any>
#include <memory>
#include <optional>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/CheckIslandInfo.h"
#include "ui/WindowBase.h"

namespace game {
class CheckIslandInfo;
class IslandData;
class PlayerInfoUI;
}  // namespace game

namespace game::map {

class UICheckIsland : public UIWinOf<std::optional<CheckIslandInfo>> {
public:
    static constexpr const char* AssetPath = "CheckIsland/UI_CheckIsland";
    static constexpr int NameLengthLimit = 5;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::optional<CheckIslandInfo>& info) override;
    void OnClose() override;

    void OnClickNextIsland();
    void OnClickPreviousIsland();
    void OnFingerSwipe(const engine::Finger& finger);
    void OnFriendIslandDataBack(const std::shared_ptr<IslandData>& data);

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
