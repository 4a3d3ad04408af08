/*
 * Drives the free-spin tab from the list down to a single claim. Show builds a FriendSpinPanelBase
 * around the virtual list, and the list's events come back through it to bind friend rows to a
 * uid. Rows keep only that uid and look up their record in FriendSendEnergyMgr when they need it,
 * so the manager is the state that rows, dot and counter share. A click goes to the manager, whose
 * callback returns to the row or the bar and from there to the tab for the dot and the fly text.
 */
#include "screens/social/UIMyFriendsSpins.h"

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/PlayerBaseData.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/chat/PrivateChatWinParams.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/FriendSrcIcon.h"
#include "features/social/friends/FriendSendEnergyMgr.h"
#include "features/social/friends/FriendSpinPanelBase.h"
#include "report.pb.h"
#include "screens/social/UIGuestAccountBinding.h"
#include "screens/social/UIMyFriends.h"
#include "state/GameCamera.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/GuideTargets.h"
#include "state/IGuide.h"
#include "ui/HeadClickUtils.h"
#include "ui/PlayerInfoUI.h"
#include "ui/VirtualList.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// Can return null, so callers test the result before they use it.
FriendSendEnergyMgr* Gifts() { return FriendSendEnergyMgr::Instance(); }

// A missing user or energy counts as 0, so the send-all bar can subtract two readings without
// checks of its own.
std::int64_t Energy() {
    const auto user = Global::userData;
    return user && user->Energy() ? user->Energy()->Value() : 0;
}

}  // namespace

// ---- the tab body ----

void UIMyFriendsSpins::Awake() {
    EventCenter::AddListener(EventNames::MyFriendClaimSpinUpdate,
                             {this, &UIMyFriendsSpins::RefreshClaimSpinTipText}, this);
    if (!_virtualList) return;
    // Both listeners read _content when they are called instead of capturing it, because Show
    // replaces the panel while these subscriptions are made once. Before the first Show there is
    // no panel: the chooser then falls back to the friend template and item requests are ignored.
    _virtualList->GetItemPrefabIndex += VirtualList::PrefabIndexChooser::Listener(
        [this](int index) { return _content ? _content->GetItemPrefabIndex(index) : FriendSpinPanelBase::FriendRowTemplate; });
    _virtualList->OnRequestItem += engine::Event<VirtualListItem&>::Listener([this](VirtualListItem& item) {
        if (_content) _content->OnRequestItem(item);
    });
}

// A friend row may have given the guide a transform of this tab in UIMyFriend::Init; clearing the
// target keeps the guide from holding on to it after the tab is gone.
void UIMyFriendsSpins::OnComponentDestroy() {
    // At the game's end the guide goes before the window, and with it every target it held.
    if (Services::Has<IGuide>())
        Services::Get<IGuide>().SetTarget(GuideTargetID::SendEnergyWiget, nullptr, GuideTargetType::UI);
}

void UIMyFriendsSpins::OnEnable() {
    EventCenter::AddListener(EventNames::FriendListChanged,
                             {this, &UIMyFriendsSpins::OnFriendListChanged}, WhileEnabled());
}

// Covers the references set on the asset; _window, _content and the callback are supplied by Show.
void UIMyFriendsSpins::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _virtualList);
    Remap(map, _scrollRect);
    Remap(map, footDespose);
    Remap(map, claimSpin);
    Remap(map, claimSpinTop);
    Remap(map, _spinNotice);
}

void UIMyFriendsSpins::Show(UIMyFriends* uiMyFriends, std::function<void()> callBack) {
    _window = uiMyFriends;
    // Each Show starts with a new panel, whose row callback leads back to this tab so that rows
    // can reach the dot and the fly text.
    _content = std::make_shared<FriendSpinPanelBase>(
        _virtualList.get(), [this](VirtualListItem& item, UserId uid) { InitFriendRow(item, uid); });
    if (footDespose) {
        footDespose->uiMyFriends = uiMyFriends;
        footDespose->uiSpins = this;
        footDespose->Show();
    }
    if (uiMyFriends && uiMyFriends->content) {
        transform().SetParent(uiMyFriends->content.get(), false);
        transform().SetAsLastSibling();
    }
    // ShowClaimSpins hides the text only after its wait, so a run stopped midway can leave it
    // visible; hide it before the tab appears.
    if (claimSpin) claimSpin->gameObject().SetActive(false);
    // Activation comes before the counter event below, which reaches RefreshClaimSpinTipText only
    // once Awake has added the listener.
    gameObject().SetActive(true);
    FriendSendEnergyMgr* gifts = Gifts();
    // Loads only when no request is running and no answer has arrived, so reopening the tab does
    // not ask again.
    if (gifts && !gifts->IsRequestingSpins && !gifts->IsSpinsBack) gifts->LoadSpinsData({});
    EventCenter::Invoke(EventNames::MyFriendClaimSpinUpdate);
    // Stored before the routine starts, since OnShowContentCallBack reads the member.
    showContentCallBack = std::move(callBack);
    StartRoutine(_content->ShowContent([this] { OnShowContentCallBack(); }));
    UpdateSpinNotice();
}

// Runs when the panel has shown its content: the window's callback goes first, then the list
// scrolls to its top, position 1.
void UIMyFriendsSpins::OnShowContentCallBack() {
    if (showContentCallBack) showContentCallBack();
    if (_scrollRect) _scrollRect->set_verticalNormalizedPosition(1);
}

// The rows are released but the panel stays until the next Show replaces it.
void UIMyFriendsSpins::Hide() {
    gameObject().SetActive(false);
    if (_virtualList) _virtualList->ClearList();
}

// Refreshes the button pictures of the rows the list currently holds, without binding them to
// friends again. Objects without a UIMyFriend, such as other row kinds, are skipped.
void UIMyFriendsSpins::RefreshPanel() {
    if (!_virtualList) return;
    for (const VirtualListItem& item : _virtualList->items())
        if (item.itemObject)
            if (auto* row = item.itemObject->GetComponent<UIMyFriend>()) row->UpdateComponents();
}

void UIMyFriendsSpins::UpdateSpinNotice() {
    FriendSendEnergyMgr* gifts = Gifts();
    if (_spinNotice) _spinNotice->SetActive(gifts && gifts->SpinCanClaim());
}

void UIMyFriendsSpins::RefreshClaimSpinTipText() {
    if (!claimSpinTop) return;
    FriendSendEnergyMgr* gifts = Gifts();
    // With 3 spins claimed and a limit of 50 the text is "3/50"; without a manager the fixed
    // NoManagerCounter stands in.
    claimSpinTop->set_text(gifts ? StringUtils::Format(CounterFormat, gifts->SpinsHaveClaimed, gifts->SpinsClaimLimit)
                                 : std::string(NoManagerCounter));
}

void UIMyFriendsSpins::OnFriendListChanged() { StartRoutine(RebuildWhenLoaded()); }

// Waits frame by frame while a spin request runs, so the rebuild does not work from records about
// to change. The manager is fetched again on each pass and may vanish during the wait, which ends
// it.
engine::Routine UIMyFriendsSpins::RebuildWhenLoaded() {
    while (Gifts() && Gifts()->IsRequestingSpins) co_await engine::NextFrame{};
    if (_content) _content->RebuildForWholeList();
}

// The running text is stopped first, or its end would hide the new one early: with starts at 0 and
// 1 second, the first run would hide the text at 1.5 seconds, after only half a second of the
// second run. An inactive tab starts no new text.
void UIMyFriendsSpins::StartClaimSpins(int num, engine::Transform* pos) {
    if (_flyText.IsRunning()) StopRoutine(_flyText);
    if (gameObject().activeInHierarchy()) _flyText = StartRoutine(ShowClaimSpins(num, pos));
}

// Shows nothing for zero or negative gains, which the send-all bar can pass when the energy did
// not rise. The position is read before the wait, so the row may be reused while the text is up.
engine::Routine UIMyFriendsSpins::ShowClaimSpins(int num, engine::Transform* pos) {
    if (num <= 0 || !claimSpin) co_return;
    claimSpin->set_text(StringUtils::Format(FlyFormat, num));
    if (!pos) {
        if (auto* rect = claimSpin->rectTransform()) rect->set_anchoredPosition({FlyX, FlyY});
    } else {
        const engine::Vector3 at = pos->position();
        engine::Transform& fly = claimSpin->transform();
        // Keeps the text's own x and takes height and depth from the row, slightly raised: a row
        // at y 2.0 puts the text at 2.1.
        fly.set_position({fly.position().x, at.y + 0.1f, at.z});
    }
    claimSpin->gameObject().SetActive(true);
    co_await engine::Seconds{FlySeconds};
    claimSpin->gameObject().SetActive(false);
}

void UIMyFriendsSpins::InitFriendRow(VirtualListItem& item, UserId uid) {
    if (!item.itemObject) return;
    if (auto* row = item.itemObject->GetComponent<UIMyFriend>()) row->Init(uid, this);
}

// ---- send and claim all ----

void UIMyFriendsFootDespose::Awake() {
    if (_btnAll) _btnAll->onClick().AddListener({this, &UIMyFriendsFootDespose::OnDisposeAllSpinsClick});
}

void UIMyFriendsFootDespose::RemapReferences(const engine::CloneMap& map) {
    Remap(map, uiMyFriends);
    Remap(map, uiSpins);
    Remap(map, _btnAll);
}

void UIMyFriendsFootDespose::Show() { gameObject().SetActive(true); }
void UIMyFriendsFootDespose::Hide() { gameObject().SetActive(false); }

void UIMyFriendsFootDespose::OnDisposeAllSpinsClick() {
    FriendSendEnergyMgr* gifts = Gifts();
    if (!gifts) return;
    // Taken before the request so that the callback can show the difference: 120 before and 135
    // after gives "#+15".
    _energy = Energy();
    // The answer may come after the bar is destroyed, so the callback holds a Ref and tests it,
    // then tests the window and the tab separately.
    engine::Ref<UIMyFriendsFootDespose> self(this);
    gifts->HandleAll([self](bool changed) {
        if (!self) return;
        if (self->uiMyFriends) self->uiMyFriends->SpinOnHandleAll();
        if (!self->uiSpins) return;
        // The dot is refreshed whatever the result, while the fly text needs a reported change.
        self->uiSpins->UpdateSpinNotice();
        if (changed) self->uiSpins->StartClaimSpins(static_cast<int>(Energy() - self->_energy), nullptr);
    });
}

// ---- a friend's row ----

void UIMyFriend::Awake() {
    if (_btnSpin) _btnSpin->onClick().AddListener({this, &UIMyFriend::OnBtnClaimClick});
}

void UIMyFriend::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _rectNick);
    // The head image is a reference inside the PlayerInfoUI, so it is mapped by hand. _rectNick
    // has to be remapped first, or this would write into the source row's component.
    if (_rectNick) _rectNick->headImage = map.Map(_rectNick->headImage.get());
    Remap(map, _src);
    Remap(map, _headClick);
    Remap(map, _newSignGo);
    Remap(map, _online);
    Remap(map, _imgSpin);
    Remap(map, _btnSpin);
}

// Looked up on every call and not cached, so a row sees the manager's current record after a
// reload. The result can be null.
std::shared_ptr<FriendSendEnergyData> UIMyFriend::data() const {
    FriendSendEnergyMgr* gifts = Gifts();
    return gifts ? gifts->GetFriendByUid(_uid) : nullptr;
}

// Does not return null: without a record or friend data the caller gets a placeholder with uid 0.
// Its BaseData still has to be tested.
std::shared_ptr<FriendData> UIMyFriend::Friend() const {
    const auto record = data();
    auto friendData = record ? record->GetFriendData() : nullptr;
    return friendData ? friendData : std::make_shared<FriendData>(0);
}

// Rows are reused, so this sets the row up again for another friend. _uid must be assigned first,
// because Friend, SetHeadClick and UpdateComponents all read it.
void UIMyFriend::Init(UserId uid, UIMyFriendsSpins* uiSpins) {
    _uid = uid;
    _uiSpins = uiSpins;
    const auto friendData = Friend();
    if (_rectNick && friendData->BaseData())
        _rectNick->Init(PlayerInfoUI::PlayerInfoUIParam(friendData->BaseData(), NameLengthLimit, true));
    SetHeadClick();
    UpdateComponents();
    // The row whose friend data has uid 0 offers its button's parent to the guide; the tab's
    // OnComponentDestroy withdraws it.
    if (friendData->Uid() == 0 && _btnSpin && _btnSpin->transform().parent())
        Services::Get<IGuide>().SetTarget(GuideTargetID::SendEnergyWiget, _btnSpin->transform().parent(), GuideTargetType::UI);
    FriendMgr* friends = FriendMgr::Instance();
    const bool social = friends && friends->IsSocialFriend(uid);
    if (_src) {
        _src->SetIcon(social);
        _src->gameObject().SetActive(social);
    }
    if (_online) _online->set_text(friendData->GetOnlineStatusStr());
    if (_newSignGo) _newSignGo->SetActive(friendData->IsNewFriend());
}

void UIMyFriend::SetHeadClick() {
    if (!_headClick) return;
    // Uids below 1 get a plain head, without the visit and chat entries built below.
    if (_uid < 1) {
        _headClick->Init(_uid);
        return;
    }
    const auto friendData = Friend();
    // The head gets its own copy of the base data, or a bare one made from the uid when the friend
    // has none.
    auto base = friendData->BaseData() ? std::make_shared<PlayerBaseData>(*friendData->BaseData())
                                       : std::make_shared<PlayerBaseData>(_uid, "", "");
    // The first callback hides the window; the second plays the main camera status and shows the
    // window again. Neither captures the row, so both still work after it is reused.
    auto visit = std::make_shared<CheckIslandInfo>([] { UIMyFriends::Hide(false); },
                                                   [] {
                                                       if (GameCamera* camera = Global::Camera())
                                                           CoroutineProxy::Start(camera->Play(CameraStatus::Main));
                                                       CoroutineProxy::Start(UIMyFriends::Show(UIMyFriends::ShowType::none, false));
                                                   });
    HeadClickInfo chat;
    if (!friendData->IsSingleType(FriendType::Union)) {
        // Copied by value, because the row may be bound to another friend by the time the chat
        // entry is used.
        const UserId uid = _uid;
        chat = HeadClickInfo("UI.HeadOption.chat", [uid] {
            if (UIManager* windows = UIManager::Instance())
                CoroutineProxy::Start(windows->OpenWin(WindowIds::PrivateChat, {}, PrivateChatWinParams{uid}));
        });
    }
    _headClick->Init(UserHeadInfo(base), visit, chat, UserCardScene::Friend, "");
}

// The order of the tests sets the priority: a record that can be both claimed and sent shows the
// claim picture. OnBtnClaimClick tests in the same order, and the two must stay in step so that
// the picture matches what a tap does.
void UIMyFriend::UpdateComponents() {
    const auto record = data();
    if (!record || !_imgSpin) return;
    std::shared_ptr<engine::assets::Sprite> sprite = record->CanClaim()  ? _spriteCanClaim
                                                   : record->CanSend()   ? _spriteCanSend
                                                   : record->Received() ? _spriteDone
                                                                         : _spriteReceived;
    _imgSpin->set_sprite(sprite);
    // Follows the sprite change, since the size is taken from the sprite just set.
    _imgSpin->SetNativeSize();
}

void UIMyFriend::OnBtnClaimClick() {
    const auto record = data();
    FriendSendEnergyMgr* gifts = Gifts();
    if (!record || !gifts) return;
    engine::Ref<UIMyFriend> self(this);
    // Also true once the row is gone, so the loading screen cannot wait forever for a destroyed
    // row.
    auto done = [self] { return !self || !self->_isRequesting; };
    if (record->CanClaim()) {
        // At the daily limit a tip with the limit replaces the request, and the button stays as it
        // is.
        if (gifts->SpinsDailyLimited()) {
            FriendSendEnergyMgr::ShowTip(FriendSendEnergyMgr::Text("UI.FreeSpins.GetLimit", gifts->SpinsClaimLimit));
            return;
        }
        // Set before the call because the callback may run inside it. In that case the flag is
        // already false again below and no loading screen is shown.
        _isRequesting = true;
        gifts->Claim1Spin(_uid, [self](bool succ) {
            if (self) self->OnClaimCallBack(succ);
        });
        if (_isRequesting) GameStateUtils::ActiveLoadingUntil(std::function<bool()>(done));
    } else if (record->CanSend()) {
        _isRequesting = true;
        gifts->Send1Spin(_uid, [self](bool succ) {
            if (self) self->OnSendCallBack(succ);
        });
        if (_isRequesting) GameStateUtils::ActiveLoadingUntil(std::function<bool()>(done));
    }
}

// The flag is cleared first, on failure too, since the loading screen waits for it. A failed claim
// still refreshes the dot, but only a successful one changes the picture and flies "#+1" at this
// row's height.
void UIMyFriend::OnClaimCallBack(bool succ) {
    _isRequesting = false;
    if (succ) {
        ReportFriendFunctionUse(FunctionEnum::SendEngry);
        UpdateComponents();
    }
    if (!_uiSpins) return;
    _uiSpins->UpdateSpinNotice();
    if (succ) _uiSpins->StartClaimSpins(1, &transform());
}

void UIMyFriend::OnSendCallBack(bool succ) {
    _isRequesting = false;
    DataChangeCallBack(succ);
}

// A sent spin gains the player nothing, so unlike a claim it leaves the dot and the fly text
// alone.
void UIMyFriend::DataChangeCallBack(bool succ) {
    if (!succ) return;
    ReportFriendFunctionUse(FunctionEnum::SendEngry);
    UpdateComponents();
}

void UIMyFriend::ReportFriendFunctionUse(FunctionEnum function) {
    auto record = std::make_shared<ReportOptionalData>(
        ReportAction::FriendFunctionUse, ReportOperationType::Active,
        ReportModules(pb::ReportMod1Friend, pb::ReportMod2Friendlist, pb::ReportMod3Empty, ""), 0);
    // The function's number travels as the icon id; claiming and sending both report SendEngry,
    // which is 1.
    record->SetIconID(static_cast<int>(function));
    ReportHelper::ReportToDataCenter(std::move(record));
}

// ---- the guest's bind-account row ----

void UIFriendPanelBindAccountItem::Awake() {
    if (_buttonBindAccount)
        _buttonBindAccount->onClick().AddListener({this, &UIFriendPanelBindAccountItem::OnButtonBindAccountClick});
}

void UIFriendPanelBindAccountItem::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _buttonBindAccount);
}

// Runs on CoroutineProxy and not on this row, so the binding window does not depend on the row
// staying active.
void UIFriendPanelBindAccountItem::OnButtonBindAccountClick() { CoroutineProxy::Start(UIGuestAccountBinding::Show()); }

}  // namespace game
