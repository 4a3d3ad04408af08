#pragma once
// The friend help list (window 133): one row per help gift of the friend-help manager
// (newest claimable first), the claim of one or all of them, and for a guest three
// invite rows that lead to account binding. The gifts, their requests and rewards are
// FriendHelpMgr's; this is the window and its rows.
//
// Read first: SetList, OnRequestItem, OnBtnClaimAllClick.

#include <any>
#include <cstdint>
#include <string>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/attack/FriendHelpData.h"
#include "ui/WindowBase.h"

namespace game {

class PlayerInfoUI;
class UIFriendHelpList;
class VirtualList;
class VirtualListItem;
namespace map {
class HeadClickUtils;
}

class UIFriendHelpItem : public GameComponent {
public:
    static constexpr const char* MsgKey = "FriendHelp.Msg.{0}";

    // Set on the asset.
    engine::Ref<PlayerInfoUI> _nick;
    engine::Ref<engine::GameObject> _done;
    engine::Ref<engine::GameObject> _claim;
    engine::Ref<engine::ui::Text> _time;
    engine::Ref<engine::ui::Text> _msgText;
    engine::Ref<map::HeadClickUtils> _headClick;
    // The window the row belongs to; set when the row is filled.
    engine::Ref<UIFriendHelpList> _owner;

    void Init(FriendHelpGiftData data, int index);
    void SetBaseInfo();
    void SetHeadClickInfo();
    void SetBtnStatus();
    void SetBtnClaimed();
    void OnBtnClaimClick();

    const FriendHelpGiftData& data() const { return _data; }
    int index() const { return _index; }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::ui::Button* ClaimButton() const;

    FriendHelpGiftData _data;
    int _index = -1;
};

class UIFriendHelpList : public UIWin {
public:
    static constexpr const char* AssetPath = "FriendHelp/UI_FriendHelpList";
    static constexpr int GuestInviteRows = 3;
    static constexpr int HelpRowTemplate = 0;
    static constexpr int InviteRowTemplate = 1;

    // Set on the asset.
    engine::Ref<VirtualList> _vList;
    engine::Ref<engine::ui::Button> _btnClose, _btnClaimAll;
    engine::Ref<engine::GameObject> _noMsg;

    // The rows after the entries: 3 invite rows for a guest.
    static int BindItemNum();

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnClose() override;
    void OnGiftsChanged();
    engine::Routine Wait4DataBack();
    void SetList();
    void ReBuild() { SetList(); }
    int GetItemPrefabIndex(int index) const;
    void OnRequestItem(VirtualListItem& item);
    void OnBtnClaimAllClick();
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void OnCloseClick() { CloseWithoutParam(); }
    bool _listHooked = false;
};

}  // namespace game
