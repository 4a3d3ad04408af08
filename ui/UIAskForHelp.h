#pragma once
// The shared window through which a feature asks the player's friends, and optionally
// the union, for help. The window shows the list, lets the player pick friends with a
// select-all toggle and hands the picked friends to the caller; it sends nothing itself.

#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/AskHelpWinParams.h"
#include "ui/WindowBase.h"

namespace game {

class PlayerInfoUI;
class SelectAllMainToggle;
class SelectAllSubToggle;
class VirtualList;
struct VirtualListItem;

// One row: a button that flips the friend's selection.
class AskForFriendHelpItem : public engine::Component {
public:
    void SetItem(int index, const AskHelpWinParams& params, SelectAllMainToggle* selectAll);
    const AskHelpWinParams::FriendPtr& friendData() const { return _friendData; }

    void Awake() override;

private:
    void OnClick();
    void OnNotifyClick();

    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::ui::Text> _onlineStatusText;
    engine::Ref<engine::GameObject> _notifyButtonGO;
    engine::Ref<engine::GameObject> _selectGO;
    engine::Ref<PlayerInfoUI> _nickInfoUtils;
    engine::Ref<engine::GameObject> _friendTypeFlag;  // the platform badge
    engine::Ref<SelectAllSubToggle> _selectToggle;
    AskHelpWinParams::FriendPtr _friendData;
    std::function<void(const AskHelpWinParams::FriendPtr&)> _onNotify;
};

// An open without parameters is refused.
class UIAskForHelp : public UIWinOf<std::optional<AskHelpWinParams>> {
public:
    static constexpr const char* AssetPath = "UI/UIAskForHelp";

    // Opens the window and waits for it.
    static engine::Routine Show(AskHelpWinParams winParams, CloseCallback onClose = {});

    std::vector<std::shared_ptr<engine::assets::Sprite>> _btnSprites;  // by BtnColor, set on the asset

    const std::optional<AskHelpWinParams>& params() const { return _askHelpParams; }
    SelectAllMainToggle* selectAllToggle() const { return _selectAllToggle.get(); }
    VirtualList* friendVirtualList() const { return _friendVirtualList.get(); }

    void OnSendToFriendsClick();
    void OnUnionSendClick();
    void OnInviteClick();

protected:
    void OnAwake() override;
    void OnOpen(const std::optional<AskHelpWinParams>& params) override;

private:
    void RefreshUnionSendButton();
    void OnRequestItem(VirtualListItem& item);

    engine::Ref<engine::Transform> _containerTrans;
    engine::Ref<engine::Transform> _askHelpButtonTrans;
    engine::Ref<engine::Transform> _contentTrans;
    engine::Ref<engine::GameObject> _unionGO;
    engine::Ref<engine::GameObject> _unionSendButtonGO;
    engine::Ref<engine::GameObject> _inviteButtonGO;
    engine::Ref<engine::ui::Text> _unionDescriptionText;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::GameObject> _noFriendTips;
    engine::Ref<VirtualList> _friendVirtualList;
    engine::Ref<SelectAllMainToggle> _selectAllToggle;
    std::optional<AskHelpWinParams> _askHelpParams;
    engine::Ref<engine::GameObject> _goInsert;
};

}  // namespace game
