/*
 * Fills a virtual list with one row per help gift, then invite rows for a guest, and sends claims
 * to the gift manager. Opening either fills the list at once or starts a routine that polls until
 * the manager's data is there; both end in SetList, which fixes the row count, and the list then
 * calls back for the template and content of a row. A single claim refills the window through the
 * row's owner, while claiming all marks the rows in place. Gifts come before invite rows, so a
 * help row's index is also its gift's index in the manager.
 */
#include "screens/social/UIFriendHelpList.h"

#include <any>
#include <memory>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/FormatArg.h"
#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserId.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/attack/FriendHelpMgr.h"
#include "features/chat/PrivateChatWinParams.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "ui/CheckIslandInfo.h"
#include "ui/HeadClickUtils.h"
#include "ui/PlayerInfoUI.h"
#include "ui/SocialListItem.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using Listener = engine::ui::UIEvent<>::Listener;

FriendHelpMgr* Helps() { return FriendHelpMgr::Instance(); }

}  // namespace

// ---- a row ----

void UIFriendHelpItem::Awake() {
    if (engine::ui::Button* claim = ClaimButton())
        claim->onClick().AddListener(Listener(this, &UIFriendHelpItem::OnBtnClaimClick));
}

// The button is looked up on the object that SetBtnStatus shows and hides; without that object
// there is no button and Awake hooks nothing.
engine::ui::Button* UIFriendHelpItem::ClaimButton() const {
    return _claim ? _claim->GetComponent<engine::ui::Button>() : nullptr;
}

// Data and index must belong together: the index is what a claim sends to the manager. Both are
// stored first because the setters below read _data.
void UIFriendHelpItem::Init(FriendHelpGiftData data, int index) {
    _data = std::move(data);
    _index = index;
    // The gift's type picks the text: a type that formats as 2 gives the key FriendHelp.Msg.2.
    if (_msgText) _msgText->set_text(Language::GetText(StringUtils::Format(MsgKey, _data.Type())));
    SetBaseInfo();
    SetHeadClickInfo();
    SetBtnStatus();
}

void UIFriendHelpItem::SetBaseInfo() {
    if (!_nick) return;
    if (auto base = _data.BaseData())
        _nick->Init(PlayerInfoUI::PlayerInfoUIParam(base, 0, false));
    else
        _nick->Init(std::nullopt);
}

void UIFriendHelpItem::SetHeadClickInfo() {
    if (!_headClick) return;
    auto base = _data.BaseData();
    // The full head menu needs both the base data and a uid of at least 1; otherwise the head gets
    // the uid alone.
    if (!base || _data.Uid() < 1) {
        _headClick->Init(_data.Uid());
        return;
    }
    // The first callback closes this list; the second plays the camera to its main state and opens
    // the list again. Neither captures the row, so both can run after the window has gone.
    auto visit = std::make_shared<CheckIslandInfo>(
        [] {
            if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIFriendHelpList);
        },
        [] {
            if (GameCamera* camera = Global::Camera()) CoroutineProxy::Start(camera->Play(CameraStatus::Main));
            if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIFriendHelpList));
        });
    // Copied by value, so the chat opens with this friend even if the row has since been filled
    // with another gift.
    const UserId uid = _data.Uid();
    HeadClickInfo chat("UI.HeadOption.chat", [uid] {
        if (UIManager* ui = UIManager::Instance())
            CoroutineProxy::Start(ui->OpenWin(WindowIds::PrivateChat, {}, PrivateChatWinParams{uid}));
    });
    _headClick->Init(UserHeadInfo(std::make_shared<PlayerBaseData>(*base)), visit, chat, UserCardScene::FriendHelp, "");
}

void UIFriendHelpItem::SetBtnStatus() {
    const bool canClaim = _data.CanClaim();
    if (_claim) _claim->SetActive(canClaim);
    if (_done) _done->SetActive(!canClaim);
    // Only a claimable help says how long ago it was: a claimed row shows no time at all.
    if (_time) {
        _time->set_text(canClaim ? _data.HelpTimeText() : std::string());
        _time->gameObject().SetActive(canClaim);
    }
}

// Marks the gift held by this row and redraws its buttons and time, without a refill of the list.
void UIFriendHelpItem::SetBtnClaimed() {
    _data.SetClaimed();
    SetBtnStatus();
}

void UIFriendHelpItem::OnBtnClaimClick() {
    FriendHelpMgr* helps = Helps();
    if (!helps) return;
    // The reply can come after the window has gone, so the callback keeps its own reference to the
    // window and tests it. It does not use the row, which may show another gift by then.
    engine::Ref<UIFriendHelpList> owner = _owner;
    helps->Reward(
        [owner](bool success) {
            // The manager moved the claimed entry behind the claimable ones: refill.
            if (success && owner) owner->SetList();
        },
        _index);
}

void UIFriendHelpItem::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _nick);
    Remap(map, _done);
    Remap(map, _claim);
    Remap(map, _time);
    Remap(map, _msgText);
    Remap(map, _headClick);
    Remap(map, _owner);
}

// ---- the window ----

int UIFriendHelpList::BindItemNum() { return Global::IsGuest() ? GuestInviteRows : 0; }

void UIFriendHelpList::OnAwake() {
    // The flag keeps the list's two callbacks from being added twice should this run again.
    if (_vList && !_listHooked) {
        _vList->GetItemPrefabIndex +=
            VirtualList::PrefabIndexChooser::Listener([this](int index) { return GetItemPrefabIndex(index); });
        _vList->OnRequestItem += engine::Event<VirtualListItem&>::Listener(this, &UIFriendHelpList::OnRequestItem);
        _listHooked = true;
    }
    if (_btnClaimAll) _btnClaimAll->onClick().AddListener(Listener(this, &UIFriendHelpList::OnBtnClaimAllClick));
    if (_btnClose) _btnClose->onClick().AddListener(Listener(this, &UIFriendHelpList::OnCloseClick));
}

void UIFriendHelpList::OnOpen(const std::any&) {
    // A list read anew (after a claim whose reply was lost, say) shows as it came.
    EventCenter::AddListener(EventNames::RefreshFriendHelpRedDot, {this, &UIFriendHelpList::OnGiftsChanged},
                             WhileEnabled());
    // With the data at hand the list fills at once. Otherwise the manager prepares and the routine
    // waits; if there is no manager yet, the routine waits for that too.
    FriendHelpMgr* helps = Helps();
    if (helps && !helps->NeedRequestHelpList) {
        SetList();
        return;
    }
    if (helps) helps->Preprocess();
    StartRoutine(Wait4DataBack());
}

engine::Routine UIFriendHelpList::Wait4DataBack() {
    // A failed fetch keeps the window waiting: the manager asks again after the next
    // successful request anywhere.
    while (!Helps() || Helps()->NeedRequestHelpList) co_await engine::NextFrame{};
    SetList();
}

// A guest with 2 gifts gets 2 + 3 = 5 rows. The empty notice needs a count below 1, so the invite
// rows keep it hidden for a guest.
void UIFriendHelpList::SetList() {
    FriendHelpMgr* helps = Helps();
    const int rows = (helps ? helps->MsgCount() : 0) + BindItemNum();
    if (_vList) _vList->Rebuild(rows);
    if (_noMsg) _noMsg->SetActive(rows < 1);
}

// With 2 gifts, indexes 0 and 1 take the help template and later ones the invite template. This
// must agree with the order counted in SetList.
int UIFriendHelpList::GetItemPrefabIndex(int index) const {
    FriendHelpMgr* helps = Helps();
    return helps && index < helps->MsgCount() ? HelpRowTemplate : InviteRowTemplate;
}

void UIFriendHelpList::OnRequestItem(VirtualListItem& item) {
    engine::GameObject* row = item.itemObject;
    if (!row) return;
    // The component found on the row tells its kind, so the index is not compared again. The owner
    // is set here because a claim refills the list through it.
    if (auto* help = row->GetComponent<UIFriendHelpItem>()) {
        FriendHelpMgr* helps = Helps();
        help->_owner = this;
        help->Init(helps ? helps->GetHelpGiftData(item.Index) : FriendHelpGiftData{}, item.Index);
        return;
    }
    if (auto* invite = row->GetComponent<SocialListItem>()) invite->SetSourceType(SocialListItem::SourceType::FriendHelp);
}

void UIFriendHelpList::OnBtnClaimAllClick() {
    // The guest's invite rows are no entries.
    if (!_vList || BindItemNum() >= _vList->ItemCount()) {
        TopTip::ShowTopTip(Language::GetText("WheelHelp.NoReward"), 2.0f);
        return;
    }
    FriendHelpMgr* helps = Helps();
    if (!helps) return;
    engine::Ref<UIFriendHelpList> self(this);
    // The index -1 asks for all gifts instead of one row's.
    helps->Reward(
        [self](bool success) {
            if (!success || !self || !self->_vList) return;
            for (const VirtualListItem& item : self->_vList->items())
                if (item.itemObject)
                    if (auto* help = item.itemObject->GetComponent<UIFriendHelpItem>()) help->SetBtnClaimed();
        },
        -1);
}

void UIFriendHelpList::OnGiftsChanged() {
    // A closed list, still hiding, waits for its next open, which reads the list anew.
    if (!IsOpened()) return;
    // While the manager still needs a fetch, the shown rows stay as they are.
    FriendHelpMgr* helps = Helps();
    if (helps && !helps->NeedRequestHelpList) SetList();
}

void UIFriendHelpList::OnClose() {
    UIWin::OnClose();
    if (_vList) _vList->ClearList();
}

void UIFriendHelpList::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _vList);
    Remap(map, _btnClose);
    Remap(map, _btnClaimAll);
    Remap(map, _noMsg);
}

}  // namespace game
