#pragma once
// The quiet-message friend list (window 47): the player picks friends (all preselected
// when the kind's quiet row says so) and the window closes with the picked friends, in
// list order; closing it any other way sends nothing. QuietMgr.ShowQuietFriendList
// opens it and sends.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/social/SocialWinParams.h"
#include "ui/ShareTypes.h"
#include "ui/WindowBase.h"

namespace game {

class FriendData;
class FriendSrcIcon;
class PlayerInfoUI;
class SelectAllMainToggle;
class SelectAllSubToggle;
class VirtualList;
struct VirtualListItem;

// One row: the friend's name, platform badge and union; tapping it flips its selection.
class UIQuietMessageListItem : public GameComponent {
public:
    static constexpr int NameLengthLimit = 6;
    static constexpr int UnionNameLengthLimit = 6;

    // Set by the row asset.
    engine::Ref<SelectAllSubToggle> _selectToggle;
    engine::Ref<engine::ui::Text> _unionNameText;
    engine::Ref<engine::ui::Image> _unionFlagImage;
    engine::Ref<PlayerInfoUI> _nick;
    engine::Ref<FriendSrcIcon> _srcIcon;
    engine::Ref<engine::ui::Button> _itemBtn;

    void SetData(int index, const std::shared_ptr<FriendData>& friendData, SelectAllMainToggle* selectAll);
    const std::shared_ptr<FriendData>& friendData() const { return _friendData; }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnItemClick();

    std::shared_ptr<FriendData> _friendData;
};

class UIQuietMessageListPanel : public UIWinOf<std::optional<UIQuietMessageListPanelData>, QuietFriendList> {
public:
    static constexpr const char* AssetPath = "QuietMessage/UI_QuietMessageList";
    static constexpr const char* NoFriendTipKey = "UI.quietMessage.SpinSent.nofriend";

    // Set by the window asset.
    engine::Ref<engine::ui::Button> _sendQuietBtn, _closeBtn, _cancelBtn;
    engine::Ref<VirtualList> _vList;
    engine::Ref<SelectAllMainToggle> _selectAllToggle;
    engine::Ref<engine::ui::Text> _tittleText, _bottomTipText;
    // The row the list copies: an inactive child of the window.
    engine::Ref<engine::GameObject> _itemTemplate;

    const QuietFriendList& friendList() const { return _friendList; }

    void OnAwake() override;
    void OnOpen(const std::optional<UIQuietMessageListPanelData>& data) override;
    // Closes with the selected friends; with nobody selected a tip, and the window stays.
    void OnSendClick();
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void RequestItem(VirtualListItem& item);

    QuietFriendList _friendList;
};

}  // namespace game
