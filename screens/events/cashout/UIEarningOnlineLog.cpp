/*
 * Fetches the withdrawal applications from the manager, feeds them by index to a virtual list and
 * lets the player post about one for a reward. Opening the log or receiving a refresh event runs
 * Reload, whose callback replaces the stored records and rebuilds the rows; the list then asks for
 * a template and a filled entry by index. An entry keeps its record and repaints when an event
 * brings one with the same applyID. Its share button hands that record to the share window, which
 * requests the reward after a successful post and then closes.
 */
#include "screens/events/cashout/UIEarningOnlineLog.h"

#include <chrono>

#include "core/Cultures.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/NetUtils.h"
#include "core/UserData.h"
#include "core/Utils.Time.h"
#include "engine/Clock.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityName.h"
#include "features/ads/AIHelpFacade.h"
#include "features/social/PlatformSocialMgr.h"
#include "screens/events/cashout/CashoutUi.h"
#include "screens/events/common/EventWindows.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/Global.h"
#include "ui/PlayerInfoUI.h"
#include "ui/SceneChanger.h"
#include "ui/ShareTypes.h"
#include "ui/VirtualList.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::cashout {

namespace {

using namespace widgets;
using ui::Mgr;
using ItemListener = engine::Event<VirtualListItem&>::Listener;
using IndexListener = VirtualList::PrefabIndexChooser::Listener;

// The device's local date and time of a Unix second, in the default culture's general form.
std::string LocalDateTime(std::int64_t unixSeconds) {
    // The offset is in minutes, so 420 becomes 25,200 seconds, or seven hours. The cast comes
    // before the multiplication so that the product is computed in 64 bits.
    const std::int64_t local = unixSeconds + std::int64_t(engine::Clock::Current().ZoneOffsetMinutes()) * 60;
    // The zone shift is already inside local, so the epoch plus that many seconds reads as
    // wall-clock time.
    return Cultures::FormatDateTime(Utils::Jan1St1970 + std::chrono::seconds(local), "yyyy-MM-dd HH:mm:ss");
}

std::string LogText(const char* key) { return Language::GetText(key); }

void AddLoadingOverlay(engine::GameObject* area) {
    // An area that already has a child is left alone, so a second reload does not stack another
    // overlay on the first.
    if (!area || area->transform().childCount() != 0) return;
    engine::GameObject& overlay = *engine::GameObject::Create("LoadingItem");
    overlay.transform().SetParent(&area->transform(), false);
    overlay.AddComponent<LoadingItem>();
}

}  // namespace

// ---- entries ----

void UIEarningOnlineLogItem::Awake() {
    // The parts are found by path, so these strings must match the child names in the prefab. The
    // phone entry inherits this method, and its template therefore needs the same paths for the
    // parts it uses.
    const engine::Transform& root = transform();
    _btnService = engine::ComponentAt<engine::ui::Button>(root, "Service");
    _btnShare = engine::ComponentAt<engine::ui::Button>(root, "Share/Btn");
    _shareGo = FindGo(*this, "Share");
    _title = engine::ComponentAt<engine::ui::Text>(root, "Title");
    _time0 = engine::ComponentAt<engine::ui::Text>(root, "Time0");
    _time1 = engine::ComponentAt<engine::ui::Text>(root, "Time1");
    _state = engine::ComponentAt<engine::ui::Text>(root, "State");
    _thb = engine::ComponentAt<engine::ui::Text>(root, "THB");
    _notice = FindGo(*this, "Service/Notice");
    if (_btnService) _btnService->onClick().AddListener([] {
        if (AIHelpFacade* help = AIHelpFacade::Instance()) help->ShowConversation();
    });
    // The handler tests its engine::Ref before use, so a click after the entry is gone does
    // nothing. It reads _data at click time and so shares the record shown then, not the one
    // present at Awake.
    engine::Ref<UIEarningOnlineLogItem> self(this);
    if (_btnShare) _btnShare->onClick().AddListener([self] {
        if (!self || !self->_data) return;
        OpenWinAsync(WindowIds::UIEarningOnlineShare, self->_data);
    });
}

void UIEarningOnlineLogItem::OnEnable() {
    // The listeners are added on each enabling and scoped by WhileEnabled(). With a longer scope,
    // every switch off and on would leave a duplicate behind.
    EventCenter::AddListener(EventNames::RefreshActivityNotice,
                             {this, &UIEarningOnlineLogItem::OnRefreshActivityNotice}, WhileEnabled());
    EventCenter::AddListener(EventNames::EarningOnlineApplySucc, {this, &UIEarningOnlineLogItem::OnApplySucc},
                             WhileEnabled());
}

// Repaints through the virtual SetContent, so the same call fills a cash entry or a phone entry in
// its own layout.
void UIEarningOnlineLogItem::Init(EarningOnlineApplyPtr record) {
    _data = std::move(record);
    SetContent();
}

// Text that does not apply is cleared rather than skipped, since Init can hand the same entry
// another record and the old text would stay visible.
void UIEarningOnlineLogItem::SetContent() {
    if (!_data) return;
    const EarningOnlineApplyData& apply = *_data;
    // Again counts as finished just like Success: both show the account time and hide the service
    // button. Init and Failed show no account time and keep the button, so the player can still
    // ask about the application.
    const bool finished =
        apply.auditStatus == EarningOnlineAuditStatus::Success || apply.auditStatus == EarningOnlineAuditStatus::Again;
    // Any channel type but EWallet takes the bank title. Phone records are kept away from this
    // choice by GetPrefabIndex, which gives them the other template.
    const char* titleKey = apply.ChannelType == EarningOnlineChannelType::EWallet ? "EarningOnline.Log.eWallet" : "EarningOnline.Log.bank";
    SetText(_title.get(), Fmt(LogText(titleKey), apply.Channel));
    SetText(_time0.get(), Fmt(LogText("EarningOnline.Log.applyTime"), LocalDateTime(apply.ApplyTime)));
    SetText(_time1.get(), finished ? Fmt(LogText("EarningOnline.Log.accountTime"), LocalDateTime(apply.FinishTime)) : std::string());
    std::string state;
    switch (apply.auditStatus) {
        case EarningOnlineAuditStatus::Init: state = LogText("EarningOnline.Log.stateInit"); break;
        case EarningOnlineAuditStatus::Success: state = LogText("EarningOnline.Log.stateSucc"); break;
        case EarningOnlineAuditStatus::Failed: state = LogText("EarningOnline.Log.stateFalied"); break;
        // Leaves the state text blank, so such an entry shows its account time without a status.
        case EarningOnlineAuditStatus::Again: break;
    }
    SetText(_state.get(), state);
    if (EarningOnlineMgr* mgr = Mgr()) SetText(_thb.get(), mgr->FormatCurrency(apply.withDrawAmount, apply.Country));
    if (_btnService) Show(&_btnService->gameObject(), !finished);
    Show(_shareGo.get(), apply.CanShare());
    Show(_notice.get(), AIHelpFacade::hasNewMessage());
}

// Reuses the cash entry's text fields for other facts: the title holds the operator, the two time
// fields hold the serial and the PIN, and the amount is the card's denomination. The audit status
// is not consulted, so the state reads as success whatever the record says.
void UIEarningOnlineLogPhoneItem::SetContent() {
    if (!_data) return;
    const EarningOnlineApplyData& apply = *_data;
    const EarningOnlinePhoneInfo& card = apply.PhoneInfo;
    SetText(_title.get(), LogText("EarningOnline.PhoneCard.operator") + card.Product);
    SetText(_time0.get(), LogText("EarningOnline.PhoneCard.serial") + card.Serial);
    SetText(_time1.get(), LogText("EarningOnline.PhoneCard.pin") + card.Pin);
    SetText(_state.get(), LogText("EarningOnline.Log.stateSucc"));
    if (EarningOnlineMgr* mgr = Mgr()) SetText(_thb.get(), mgr->FormatCurrency(card.Denomination, apply.Country));
    Show(_shareGo.get(), apply.CanShare());
    if (_btnService) Show(&_btnService->gameObject(), false);
}

// Each enabled entry hears this event, so applyID decides which one reacts. The match takes over
// the new pointer before repainting, because SetContent reads only _data.
void UIEarningOnlineLogItem::OnApplySucc(const EarningOnlineApplyPtr& record) {
    if (!record || !_data || record->applyID != _data->applyID) return;
    _data = record;
    SetContent();
}

// The activity id is ignored: whichever activity raised the event, the badge is read afresh from
// the help service.
void UIEarningOnlineLogItem::OnRefreshActivityNotice(const std::string&) {
    Show(_notice.get(), AIHelpFacade::hasNewMessage());
}

// ---- the log ----

void UIEarningOnlineLog::OnAwake() {
    const engine::Transform& root = transform();
    _btnClose = engine::ComponentAt<engine::ui::Button>(root, "Content/Close");
    _virtualList = engine::ComponentAt<VirtualList>(root, "Content/List");
    _loading = FindGo(*this, "Content/Loading");
    _noMessage = FindGo(*this, "Content/NoMessage");
    if (_btnClose) _btnClose->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIWin::CloseWithoutParam));
    if (_virtualList) {
        // The order of the names sets the template numbers: CashItem becomes 0 and PhoneItem 1,
        // the values GetPrefabIndex returns. Swapping them would draw phone cards in cash entries.
        std::vector<engine::Ref<engine::GameObject>> prefabs;
        for (const char* name : {"Content/Templates/CashItem", "Content/Templates/PhoneItem"})
            prefabs.push_back(FindGo(*this, name));
        // Templates and callbacks are in place before a rebuild can ask for a row, since Rebuild
        // is reached only through the list request made in Reload.
        _virtualList->SetItemPrefabs(std::move(prefabs));
        _virtualList->GetItemPrefabIndex += IndexListener(this, &UIEarningOnlineLog::GetPrefabIndex);
        _virtualList->OnRequestItem += ItemListener(this, &UIEarningOnlineLog::OnRequestItem);
    }
}

void UIEarningOnlineLog::OnWinEnable() {
    EventCenter::AddListener(EventNames::EarningOnlineRefreshUI, {this, &UIEarningOnlineLog::OnRefresh},
                             WhileEnabled());
}

void UIEarningOnlineLog::OnOpen(const std::any&) { Reload(); }

// The object's active flag is the only record of the loading state, so hiding it elsewhere also
// ends loading. Without the object the answer is false.
bool UIEarningOnlineLog::IsLoading() const { return _loading && _loading->activeSelf(); }

void UIEarningOnlineLog::Reload() {
    Show(_loading.get(), true);
    AddLoadingOverlay(_loading.get());
    Show(_noMessage.get(), true);
    EarningOnlineMgr* mgr = Mgr();
    if (!mgr) return;
    engine::Ref<UIEarningOnlineLog> self(this);
    // The answer can arrive after the window is gone, so the callback tests its reference before
    // passing the list on.
    mgr->GetApplyList([self](const std::vector<EarningOnlineApplyPtr>* list) {
        if (self) self->OnList(list);
    });
}

void UIEarningOnlineLog::OnList(const std::vector<EarningOnlineApplyPtr>* list) {
    Show(_loading.get(), false);
    // Null and empty mean different things. Null is treated as a failed fetch, which reports a bad
    // network and drops the old rows; an empty list is a valid answer that shows the no-message
    // object without a warning.
    if (!list) {
        _list.clear();
        NetUtils::BadNetwork();
        Show(_noMessage.get(), true);
        if (_virtualList) _virtualList->ClearList();
        return;
    }
    // The records are copied in before Rebuild, because the row callbacks look them up in _list by
    // index, also after this call has returned.
    _list = *list;
    Show(_noMessage.get(), _list.empty());
    if (_virtualList) _virtualList->Rebuild(static_cast<int>(_list.size()));
}

int UIEarningOnlineLog::GetPrefabIndex(int index) {
    // An index outside the list or a null record falls back to the cash template, so the caller
    // receives a valid template number in every case.
    if (index < 0 || index >= static_cast<int>(_list.size()) || !_list[static_cast<std::size_t>(index)]) return CashTemplate;
    return _list[static_cast<std::size_t>(index)]->ChannelType == EarningOnlineChannelType::Phone ? PhoneTemplate : CashTemplate;
}

void UIEarningOnlineLog::OnRequestItem(VirtualListItem& item) {
    // With three records only indices 0 to 2 pass. A request for any other row leaves its object
    // as it is.
    if (item.Index < 0 || item.Index >= static_cast<int>(_list.size()) || !item.itemObject) return;
    if (auto* entry = item.itemObject->GetComponent<UIEarningOnlineLogItem>()) entry->Init(_list[static_cast<std::size_t>(item.Index)]);
}

// ---- sharing ----

void UIEarningOnlineShare::OnAwake() {
    const engine::Transform& root = transform();
    _btnClose = engine::ComponentAt<engine::ui::Button>(root, "Content/Close");
    _btnShare = engine::ComponentAt<engine::ui::Button>(root, "Content/Share");
    _playerInfo = engine::ComponentAt<PlayerInfoUI>(root, "Content/PlayerInfo");
    _desc = engine::ComponentAt<engine::ui::Text>(root, "Content/Desc");
    _rewardBubble = engine::ComponentAt<RewardPreviewItem>(root, "Content/RewardBubble");
    if (_btnClose) _btnClose->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIWin::CloseWithoutParam));
    if (_btnShare) _btnShare->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIEarningOnlineShare::OnShare));
    // The player's details do not depend on the application, so they are filled once here, while
    // everything tied to a record waits for OnOpen.
    if (_playerInfo && Global::userData)
        _playerInfo->Init(PlayerInfoUI::PlayerInfoUIParam(Global::userData->BaseData(), 0, false));
}

void UIEarningOnlineShare::OnOpen(const EarningOnlineApplyPtr& record) {
    _applyData = record;
    EarningOnlineMgr* mgr = Mgr();
    if (!_applyData || !mgr) {
        Show(_rewardBubble ? &_rewardBubble->gameObject() : nullptr, false);
        return;
    }
    // Only Init counts as an application still under way; every other status takes the receive
    // text. OnShare and OnShareResult split on the same test, so the three have to change
    // together, or the text, the post and the reward type would disagree.
    const char* key = _applyData->auditStatus != EarningOnlineAuditStatus::Init ? "EarningOnline.Share.receive" : "EarningOnline.Share.apply";
    SetText(_desc.get(), Fmt(LogText(key), mgr->FormatCurrency(_applyData->withDrawAmount)));
    auto reward = mgr->dictShareReward.find(_applyData->auditStatus);
    // A status with no entry and one with a null reward both hide the bubble. Using find keeps the
    // lookup from adding an entry to the manager's map.
    const bool hasReward = reward != mgr->dictShareReward.end() && reward->second;
    if (_rewardBubble) {
        Show(&_rewardBubble->gameObject(), hasReward);
        if (hasReward) _rewardBubble->SetItem(reward->second);
    }
}

void UIEarningOnlineShare::OnShare() {
    PlatformSocialMgr* social = PlatformSocialMgr::Instance();
    // No share can start without the social manager or a record, and so no result would arrive to
    // close the window; it closes here instead.
    if (!social || !_applyData) {
        CloseWithoutParam();
        return;
    }
    const ShareType type =
        _applyData->auditStatus == EarningOnlineAuditStatus::Init ? ShareType::EarningOnlineApply : ShareType::EarningOnlineReceive;
    engine::Ref<UIEarningOnlineShare> self(this);
    social->Share(ShareParam(type, ShareOpenType::Initiative, ShareWay::ShareAll, ShareActive::Invite,
                             [self](const PlatformSocialResult& result) {
                                 if (self) self->OnShareResult(result);
                             }));
}

void UIEarningOnlineShare::OnShareResult(const PlatformSocialResult& result) {
    // The local pointer keeps the record in hand while the listeners below run, whatever they do
    // to the window's field.
    const EarningOnlineApplyPtr record = _applyData;
    if (result.IsSucc() && record) {
        const bool applied = record->auditStatus == EarningOnlineAuditStatus::Init;
        // Past Init, the first event makes the log entry with this applyID repaint, and the second
        // makes the entries read their message badge again.
        if (!applied) {
            EventCenter::Invoke(EventNames::EarningOnlineApplySucc, record);
            EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string(activity::ActivityName::EarningOnline));
        }
        // The request starts through CoroutineProxy rather than as a routine of this window,
        // because the window closes right after and the request has to go on.
        if (EarningOnlineMgr* mgr = Mgr())
            CoroutineProxy::Start(mgr->RequestInviteReward(
                applied ? EarningOnlineRewardType::Withdraw : EarningOnlineRewardType::WithdrawSuccess, 0, record->applyID));
    }
    // Reached for each result, so a cancelled or failed post closes the window too, but without
    // asking for a reward.
    CloseWithoutParam();
}

}  // namespace game::cashout
