/*
 * Draws the cash-out window from the manager's data and turns its clicks into manager calls.
 * Opening blanks the window, puts up the loading cover and asks for the data; the reply leads to
 * RefreshUI, which fills the balance, quota, earning rows, countdown and wheel, and a later
 * refresh event runs the same drawing again. The channel component builds its rows once and
 * refills them from fresh manager values at each drawing. Replies, listeners and coroutines can
 * outlive the window, so they hold an engine::Ref and test it before touching anything. The skin
 * component works apart from this, swapping pictures by name.
 */
#include "screens/events/cashout/UIEarningOnline.h"

#include <algorithm>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/Utils.Time.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/ads/AIHelpFacade.h"
#include "features/adverts/SceneSubsidyData.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/events/cashout/EarningOnlineMgr.h"
#include "features/guide/GuideMgr.h"
#include "screens/events/cashout/CashoutUi.h"
#include "screens/events/cashout/UIEarningOnlineQuota.h"
#include "screens/events/cashout/UIEarningOnlineWheel.h"
#include "screens/events/common/EventWindows.h"
#include "screens/reward/RewardPreviewItem.h"
#include "assets/TopTip.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "interface.pb.h"
#include "screens/union/TabSelect.h"
#include "state/GameCamera.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/SceneChanger.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game::cashout {

namespace {

using namespace widgets;
using ui::Mgr;

}  // namespace

// ---- a row ----

std::string UIEarningOnlineChannelItem::Param::ProgressStr() const { return Fmt("{0}/{1}", cur, max); }

// A target of 0 is answered before the division. The ratio itself is not bounded: 7 of 5 gives
// 1.4, which Refresh clamps to 1 for the bar while the text still reads 7/5.
float UIEarningOnlineChannelItem::Param::ProgressFloat() const {
    return max == 0 ? 1.0f : static_cast<float>(cur) / static_cast<float>(max);
}

// The paths must match the row prefab's child names. "Btn" is looked up twice, as a Button for its
// clicks and as an object to be shown or hidden.
void UIEarningOnlineChannelItem::Awake() {
    const engine::Transform& root = transform();
    _btn = engine::ComponentAt<engine::ui::Button>(root, "Btn");
    _reward = engine::ComponentAt<RewardPreviewItem>(root, "Reward");
    _desc = engine::ComponentAt<engine::ui::Text>(root, "Desc");
    _txtProgress = engine::ComponentAt<engine::ui::Text>(root, "Progress");
    _imgProgress = engine::ComponentAt<UIFillSlicedImage>(root, "Bar");
    _goDone = FindGo(*this, "Done");
    _goBtn = FindGo(*this, "Btn");
    _goBtnText = FindGo(*this, "Btn/Text");
    _goBtnADIcon = FindGo(*this, "Btn/ADIcon");
}

// Can be run again and again on the same row: it sets texts, bar, icons and click handler anew
// from the param, so the caller passes the full state and not just the changes.
void UIEarningOnlineChannelItem::Refresh(const Param& param) {
    // A way without a reward to tell shows no empty reward box.
    if (_reward && param.reward)
        _reward->SetItem(param.reward);
    else if (_reward)
        _reward->gameObject().SetActive(false);
    SetText(_desc.get(), Language::GetText(param.descKey));
    SetText(_txtProgress.get(), param.ProgressStr());
    if (_imgProgress) _imgProgress->set_sliceFillAmount(std::clamp(param.ProgressFloat(), 0.0f, 1.0f));
    Show(_goBtnText.get(), !param.isAD);
    Show(_goBtnADIcon.get(), param.isAD);
    if (_btn) {
        // The row is refilled at each drawing of the window. Without clearing first, the handlers
        // would pile up and one tap would open the invitation or the advert several times.
        _btn->onClick().RemoveAllListeners();
        if (param.onBtnClick) _btn->onClick().AddListener(param.onBtnClick);
    }
    // The button and the done mark exclude each other. 3 of 5 shows the button, 5 of 5 the done
    // mark, and 0 of 0, as when no advert data is there, also counts as done.
    Show(_goBtn.get(), param.cur < param.max);
    Show(_goDone.get(), param.cur >= param.max);
}

// ---- the earning ways ----

void UIEarningOnlineChannel::RemapReferences(const engine::CloneMap& map) {
    // After cloning, these references still point into the source object. Where the map knows a
    // counterpart the reference moves to it; otherwise it keeps its present target.
    if (auto* p = map.Map(_pref.get())) _pref = p;
    if (auto* c = map.Map(_container.get())) _container = c;
}

// Makes one row for each listed type, in list order, and keeps them for the component's life. The
// filled dictionary is the guard against a second call making a second set of rows.
void UIEarningOnlineChannel::Init() {
    if (!_pref || !_container || !_dictChannel.empty()) return;
    for (ChannelType type : _listUsingChannel) {
        engine::GameObject* row = engine::Instantiate(*_pref, _container.get());
        // Switches the copy on, so the template itself may stay inactive in the prefab.
        row->SetActive(true);
        if (auto* item = row->GetComponent<UIEarningOnlineChannelItem>()) _dictChannel[type] = item;
    }
}

// Hides the container and leaves the rows in place; Show turns it on again and refills them. This
// keeps old progress out of sight while new data is on its way.
void UIEarningOnlineChannel::Clean() {
    if (_container) _container->gameObject().SetActive(false);
}

// Gives null for a type that got no row, either because it is not listed or because the prefab
// lacks the item component. Show skips such types.
UIEarningOnlineChannelItem* UIEarningOnlineChannel::Item(ChannelType type) const {
    auto it = _dictChannel.find(type);
    return it == _dictChannel.end() ? nullptr : it->second.get();
}

namespace {

// Touch input stays off until the invitation window is open.
void OpenInvite() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The manager goes in as a parameter and not as a capture: a coroutine's parameters are copied
    // into its frame, while captures live in the lambda object, which is gone once this statement
    // ends, though the routine may still be waiting.
    CoroutineProxy::Start([](UIManager* manager) -> engine::Routine {
        engine::RoutineHandle open = GameStateUtils::DisableInputUntil(manager->OpenWin(WinID::UIEarningOnlineInvite));
        co_await open;
    }(ui));
}

}  // namespace

// Builds a fresh Param for each listed way and hands it to the row. A value left unset keeps its
// default, so a missing source shows as 0 of 0 and not as figures from the last drawing.
void UIEarningOnlineChannel::Show() {
    EarningOnlineMgr* mgr = Mgr();
    if (!mgr) return;
    if (_container) _container->gameObject().SetActive(true);
    const EarningOnlineInvite& invite = mgr->EarningOnlineInviteInfo;
    for (ChannelType type : _listUsingChannel) {
        UIEarningOnlineChannelItem* item = Item(type);
        if (!item) continue;
        UIEarningOnlineChannelItem::Param param;
        switch (type) {
            case ChannelType::SendInvite:
                param.reward = invite.SingleMaximumReward();
                param.descKey = "EarningOnline.Channel.sendInvite";
                param.cur = invite.TotalHasSendTimes();
                param.max = invite.TotalMaxSendTimes();
                param.onBtnClick = &OpenInvite;
                break;
            case ChannelType::InviteSucc: {
                const auto& stages = invite.InviteStageRewards;
                if (!stages.empty()) {
                    // The number of successes so far serves as the index of the stage to show
                    // next. With 7 stages, 0 successes show stages[0], 2 show stages[2], and 7
                    // would run past the end, so it is held at 6. An empty list is kept out by the
                    // test above, since last would be -1 and the clamp's bounds would cross.
                    const auto last = static_cast<std::int32_t>(stages.size()) - 1;
                    param.reward = stages[static_cast<std::size_t>(std::clamp(invite.InviteSuccTimes, 0, last))].InviteRewardData;
                }
                param.descKey = "EarningOnline.Channel.inviteSucc";
                param.cur = invite.InviteSuccTimes;
                param.max = invite.InviteSuccLimit;
                param.onBtnClick = &OpenInvite;
                break;
            }
            case ChannelType::AD: {
                param.reward = std::make_shared<RewardDetailData>(EarningRewardType::RedCoin, mgr->GetWatchADRewardCount(true),
                                                                  mgr->GetWatchADRewardCount(false), 0);
                param.descKey = "EarningOnline.Channel.watchAD";
                param.isAD = true;
                if (SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance()) {
                    // Without scene data both numbers are 0, which Refresh shows as a full bar
                    // with the done mark and no button.
                    const auto data = subsidies->GetSceneData(AdScene);
                    param.cur = data ? data->HasRewardTimes : 0;
                    param.max = data ? data->RewardLimit : 0;
                }
                // Looks up the subsidy manager and the scene data again at the click, so the
                // advert starts from the current record and not from the one the row was drawn
                // with.
                param.onBtnClick = [] {
                    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
                    if (!subsidies) return;
                    subsidies->Show(subsidies->GetSceneData(AdScene), SceneSubsidyWay::Advertising, true, {}, false);
                };
                break;
            }
            case ChannelType::Sign:
                // Jumps to the next type and past the Refresh below, so a row of this type would
                // stay as it was instantiated.
                continue;
        }
        item->Refresh(param);
    }
}

// ---- skins ----

void EarningOnlineSkinUI::Awake() {
    // The event covers pictures that become available after this object was enabled; OnEnable
    // covers those that are already there. Both end in SetupSkin, which may run any number of
    // times.
    EventCenter::AddListener(EventNames::EarningOnlineSkinBack, {this, &EarningOnlineSkinUI::SetupSkin}, this);
}

void EarningOnlineSkinUI::OnEnable() { SetupSkin(); }

// Both lists hold references into the prefab, so a clone must point them at its own images, or it
// would reskin those of its source.
void EarningOnlineSkinUI::RemapReferences(const engine::CloneMap& map) {
    for (auto& raw : _skinnedRawImages)
        if (auto* r = map.Map(raw.get())) raw = r;
    for (auto& img : _skinnedImgs)
        if (auto* i = map.Map(img.skinnedImage.get())) img.skinnedImage = i;
}

// The name of the picture now shown is the key to its replacement. A picture the skin manager has
// no match for stays as it is, so a partly filled skin still gives a complete window. For a second
// skin to apply over the first, the replacements must carry the names of the originals.
void EarningOnlineSkinUI::SetupSkin() {
    EarningOnlineMgr* mgr = Mgr();
    if (!mgr) return;
    for (const SkinnedImage& entry : _skinnedImgs) {
        engine::ui::Image* image = entry.skinnedImage.get();
        if (!image || !image->sprite()) continue;
        if (auto sprite = mgr->EarningSkinMgr.GetSprite(image->sprite()->name())) {
            image->set_sprite(sprite);
            // A replacement may differ in pixel size; entries with this flag take the new sprite's
            // own size, the others keep the layout's and stretch the sprite to it.
            if (entry.needSetNativeSize) image->SetNativeSize();
        }
    }
    for (const auto& raw : _skinnedRawImages) {
        if (!raw || !raw->texture()) continue;
        if (auto texture = mgr->EarningSkinMgr.GetTexture(raw->texture()->name())) raw->set_texture(texture);
    }
}

// ---- the window ----

namespace {

// The window the window manager holds, or the open one; none once destroyed. A lookup: the
// window keeps no slot of its own.
UIEarningOnline* OpenWindow() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    if (auto* made = ui->GetWinInstance<UIEarningOnline>(WinID::UIEarningOnline)) return made;
    for (UIWin* win : ui->OpenWindows())
        if (auto* window = dynamic_cast<UIEarningOnline*>(win)) return window;
    return nullptr;
}

}  // namespace

engine::Routine UIEarningOnline::Open() {
    if (EarningOnlineMgr* mgr = Mgr()) co_await mgr->OpenMainWindow();
}

// The enum values double as tab indices, so WithDraw must stay the first tab and Lottery the
// second. Answers false when there is no window or no tab component.
bool UIEarningOnline::IsOnAssignPage(EarningOnlineTabType type) {
    UIEarningOnline* window = OpenWindow();
    return window && window->_tab && window->_tab->SelectedIndex() == static_cast<int>(type);
}

// Looks up the parts first and wires them afterwards, as the wiring tests the parts found. The
// listeners go on here, once for the window's life, and not in OnOpen, where a second opening
// would add them again.
void UIEarningOnline::OnAwake() {
    const engine::Transform& root = transform();
    _tab = engine::ComponentAt<TabSelectMain>(root, "Content/Tab");
    _loading = FindGo(*this, "Content/Loading");
    _notice = FindGo(*this, "Content/Log/Notice");
    _lotteryNotice = FindGo(*this, "Content/Tab/Tabs/TabLottery/Notice");
    _btnRule = engine::ComponentAt<engine::ui::Button>(root, "Content/Rule");
    _btnBack = engine::ComponentAt<engine::ui::Button>(root, "Content/Back");
    _btnLog = engine::ComponentAt<engine::ui::Button>(root, "Content/Log");
    _selfCoinItemAreaTrans = root.Find("Content/Coin");
    _withDrawTabTrans = root.Find("Content/Tab/Tabs/TabWithDraw");
    _lotteryTabTrans = root.Find("Content/Tab/Tabs/TabLottery");
    _txtTHB = engine::ComponentAt<engine::ui::Text>(root, "Content/Coin/THB");
    _txtCountdown = engine::ComponentAt<engine::ui::Text>(root, "Content/Countdown");
    _curNum = engine::ComponentAt<RewardPreviewItem>(root, "Content/Coin/Num");
    _quota = engine::ComponentAt<UIEarningOnlineQuota>(root, "Content/Tab/PageWithDraw/Quota");
    _allUserChangeLimitText = engine::ComponentAt<engine::ui::Text>(root, "Content/Tab/PageWithDraw/AllUserLimit");
    _channel = engine::ComponentAt<UIEarningOnlineChannel>(root, "Content/Tab/PageWithDraw/Channel");
    _wheel = engine::ComponentAt<UIEarningOnlineWheel>(root, "Content/Tab/PageLottery/Wheel");
    _lotteryBtn = engine::ComponentAt<engine::ui::Button>(root, "Content/Tab/PageLottery/Play");
    _lotteryCostText = engine::ComponentAt<engine::ui::Text>(root, "Content/Tab/PageLottery/Play/Cost");
    _light = engine::ComponentAt<UIEarningOnlineWheelLight>(root, "Content/Tab/PageLottery/Lights");
    _disableInput = FindGo(*this, "DisableInput");

    // The rows must exist before the first RefreshUI, because Show only fills rows and makes none.
    if (_channel) _channel->Init();
    engine::Ref<UIEarningOnline> self(this);
    // When the player picks another quota, the line with the limit for all players follows it.
    if (_quota) _quota->AddListener([self](int index) {
        if (self) self->SetLimitText(index);
    });
    if (_btnRule) _btnRule->onClick().AddListener([self] {
        if (self) self->OnBtnRuleClick();
    });
    if (_btnBack) _btnBack->onClick().AddListener([self] {
        if (self) self->HandlerForBackButton();
    });
    if (_btnLog) _btnLog->onClick().AddListener([] {
        OpenWinAsync(WinID::UIEarningOnlineLog);
    });
    // Gives the manager the balance item's transform under this window's id. The invitation window
    // does the same with its jump button.
    if (EarningOnlineMgr* mgr = Mgr(); mgr && _curNum) mgr->RegistEffectTarget(WinID::UIEarningOnline, &_curNum->transform());
    if (_lotteryBtn) _lotteryBtn->onClick().AddListener([self] {
        if (self) self->OnLotteryClick();
    });
    // Set before OnOpen sets up the tabs and picks the default one, so the handler is already in
    // place when the first selection is made.
    if (_tab) _tab->OnTabSelectChanged = [self](int index) {
        if (self) self->OnTabChange(index);
    };
}

// Added at each enabling with WhileEnabled() as their scope, unlike the button listeners of
// OnAwake. The notice event carries an activity name, which is dropped: the dots are worked out
// anew whatever it says.
void UIEarningOnline::OnWinEnable() {
    EventCenter::AddListener(EventNames::EarningOnlineRefreshUI, {this, &UIEarningOnline::OnRefreshEvent},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::RefreshActivityNotice,
                             [this](const std::string&) { OnRefreshActivityNotice(); }, WhileEnabled());
    EventCenter::AddListener(EventNames::EarningOnlineApplySucc, {this, &UIEarningOnline::OnApplySucc}, WhileEnabled());
}

// Reads the cover's own active flag, so there is no second state to keep in step: OnOpen turns it
// on and RefreshUI turns it off.
bool UIEarningOnline::IsLoading() const { return _loading && _loading->activeSelf(); }

// Brings the window to a blank state before asking for data, since the same instance may be opened
// again and would otherwise show the last visit's figures until the reply comes.
void UIEarningOnline::OnOpen(const std::any&) {
    if (_tab) {
        _tab->Setup();
        _tab->SetDefaultSelectIndex(static_cast<int>(EarningOnlineTabType::WithDraw));
    }
    OnRefreshActivityNotice();
    if (_loading) {
        _loading->SetActive(true);
        // A reopened window still has the loading item of its first opening; the child count keeps
        // it from getting another.
        if (_loading->transform().childCount() == 0) {
            engine::GameObject& overlay = *engine::GameObject::Create("LoadingItem");
            overlay.transform().SetParent(&_loading->transform(), false);
            overlay.AddComponent<LoadingItem>();
        }
    }
    if (_curNum) _curNum->gameObject().SetActive(false);
    if (_quota) _quota->Clean();
    if (_channel) _channel->Clean();
    SetText(_txtTHB.get(), "");
    SetText(_txtCountdown.get(), "");
    SetText(_allUserChangeLimitText.get(), "");
    if (EarningOnlineMgr* mgr = Mgr()) {
        engine::Ref<UIEarningOnline> self(this);
        mgr->RequestEarningData([self] {
            // The player may have closed the window while the request was under way.
            if (!self) return;
            EarningOnlineMgr* m = Mgr();
            // The drawing needs the data, so without it the cover stays up. The guide comes last:
            // it points at the window's areas, which RegistTargets must have handed over before it
            // starts.
            if (m && m->IsEarningDataBack) self->RefreshUI(true);
            self->RegistTargets();
            if (m) m->ActiveNoviceGuide();
        });
    }
    // A spin turns this blocker on and takes it off when the wheel stops. Clearing it here keeps a
    // reopened window usable if the last spin never got that far.
    Show(_disableInput.get(), false);
}

// Runs with true after the opening request and with false on each refresh event. Only the quota
// panel is told the difference; the rest is drawn the same way both times.
void UIEarningOnline::RefreshUI(bool isFirst) {
    EarningOnlineMgr* mgr = Mgr();
    if (!mgr) return;
    Show(_loading.get(), false);
    // Despite its name, the value is used as a red-coin amount: it fills the RedCoin item as it is
    // and goes through Coin2Currency before it is shown as money.
    const std::int64_t balance = EarningOnlineMgr::THBNum();
    if (_curNum) {
        _curNum->gameObject().SetActive(true);
        _curNum->SetItem(std::make_shared<RewardDetailData>(EarningRewardType::RedCoin, balance, balance, 0));
    }
    if (_quota) _quota->Show(isFirst);
    if (_channel) _channel->Show();
    // Keeps to the quota panel's current index, so a refresh does not jump back to the first
    // quota's limit. Index 0 is used when there is no panel.
    SetLimitText(_quota ? _quota->Index : 0);
    SetText(_txtTHB.get(), "(" + mgr->FormatCurrency(mgr->Coin2Currency(balance)) + ")");
    // Each refresh would otherwise start one more countdown beside those already running. The call
    // stops every routine of this window, so one added elsewhere must be started again after it.
    StopAllRoutines();
    StartRoutine(Countdown());
    SetLotteryContent();
    // A cash prize won but not yet used is brought up again, through the same call PlayReward
    // makes for a new one.
    if (mgr->EarningOnlineLotteryInfo.CanWithdrawCache) mgr->RequestForLotteryCache(mgr->EarningOnlineLotteryInfo.RewardNoUsed);
}

// Shows what is left for all players next to the limit: with a limit of 100 and 30 claimed it
// tells 70 and 100. With 120 claimed the difference would be -20, so it is held at 0. An unknown
// index gives 0 and 0.
void UIEarningOnline::SetLimitText(std::int32_t quotaIndex) {
    EarningOnlineMgr* mgr = Mgr();
    if (!mgr) return;
    const EarningOnlineQuotaPtr quota = mgr->GetQuotaDataByIndex(quotaIndex);
    const std::int32_t limit = quota ? quota->LimitAllPlayers : 0;
    const std::int32_t left = std::max(0, limit - (quota ? quota->ClaimAllPlayers() : 0));
    SetText(_allUserChangeLimitText.get(), Fmt(Language::GetText("EarningOnline.todayAllUserLeftChange"), left, limit));
}

// The record and the text format are fetched once, while the manager and the online state are
// asked each second. The Ref is tested after each wait, since the window may be destroyed during
// that second.
engine::Routine UIEarningOnline::Countdown() {
    engine::Ref<UIEarningOnline> self(this);
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    const activity::ActivityDataPtr record = centre ? centre->GetActDataByID(activity::ActivityName::EarningOnline) : nullptr;
    const std::string format = Language::GetText("EarningOnline.ActFinishTip");
    while (self) {
        EarningOnlineMgr* mgr = Mgr();
        // When the event ends, or had no record to begin with, the window leaves the way the back
        // button does, camera move included. The routine must then end, or it would ask to leave
        // again every second.
        if (!record || !record->IsActive() || !mgr || !mgr->IsActivityOnline()) {
            HandlerForBackButton();
            co_return;
        }
        SetText(_txtCountdown.get(), Fmt(format, Utils::GetTimeStringFullHMS(record->LeftSecond())));
        co_await engine::Seconds{1};
    }
}

void UIEarningOnline::OnBtnRuleClick() {
    // The lines are built at the first click and kept for the window's life, so a refresh time
    // that changes later does not reach them. Without a refresh time the placeholder is replaced
    // by nothing.
    if (_ruleContents.empty()) {
        const std::string time = Mgr() && Mgr()->RuleRefreshTime ? *Mgr()->RuleRefreshTime : std::string();
        for (std::string line : Language::GetArray("EarningOnline.rule")) {
            // Goes on searching behind the inserted text, so the text itself is not scanned again.
            // With a time of 5 characters put in at position 10, the next search starts at 15. The
            // 6 below is the length of "[TIME]".
            for (std::size_t at = line.find("[TIME]"); at != std::string::npos; at = line.find("[TIME]", at + time.size()))
                line.replace(at, 6, time);
            _ruleContents.push_back(std::move(line));
        }
    }
    CoroutineProxy::Start(UISimpleRuleWin::Show(_ruleContents, true));
}

void UIEarningOnline::OnTabChange(int index) {
    // The lights run only while the lottery page is showing; any other tab stops them.
    if (index != static_cast<int>(EarningOnlineTabType::Lottery)) {
        if (_light) _light->StopLightAnim();
        return;
    }
    if (activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance())
        centre->RecordCheckDetailTimestamp(EarningOnlineMgr::LotteryPageId);
    // The visit must be recorded before this event goes out, because OnRefreshActivityNotice
    // answers it by asking whether the page was looked at today. The other way round, the lottery
    // dot would stay lit.
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string(activity::ActivityName::EarningOnline));
    if (_light) _light->PlayLightAnim();
}

// The log button's dot stands for a new help message or a share notice. The lottery tab's dot
// stays until the page has been opened today, and also shows when there is no activity centre to
// ask.
void UIEarningOnline::OnRefreshActivityNotice() {
    const EarningOnlineMgr* mgr = Mgr();
    Show(_notice.get(), AIHelpFacade::hasNewMessage() || (mgr && mgr->HasShareNotice()));
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    Show(_lotteryNotice.get(), !centre || !centre->HasCheckDetailToday(EarningOnlineMgr::LotteryPageId));
}

// The camera goes back to its main state first and the window closes after that. The routine runs
// on CoroutineProxy, because Countdown calls this too and a later StopAllRoutines of the window
// must not cut it short.
void UIEarningOnline::HandlerForBackButton() {
    engine::Ref<UIEarningOnline> self(this);
    CoroutineProxy::Start([](engine::Ref<UIEarningOnline> window) -> engine::Routine {
        if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Main);
        // The qualified name calls the base class's version. A plain call would be virtual, land
        // in this override again and start the camera routine without end.
        if (window) window->UIWin::HandlerForBackButton();
    }(self));
}

// ---- the lottery page ----

void UIEarningOnline::SetLotteryContent() {
    EarningOnlineMgr* mgr = Mgr();
    if (!mgr) return;
    SetText(_lotteryCostText.get(), std::to_string(mgr->EarningOnlineLotteryInfo.LotteryCost));
    if (_wheel) _wheel->InitItems(mgr->EarningOnlineLotteryInfo.LotteryItems);
}

// A spin goes from the coin check to the manager's request and then to the wheel; the prize is
// shown only once the wheel has stopped. Too few coins end it with a tip before anything is sent.
void UIEarningOnline::OnLotteryClick() {
    EarningOnlineMgr* mgr = Mgr();
    if (!mgr) return;
    if (!mgr->HasEnoughCoinForWheel()) {
        TopTip::ShowTopTip(Language::GetText("E.E_EARNING_ONLINE_COIN_NOT_ENOUGH"), EarningOnlineMgr::TipSeconds);
        return;
    }
    engine::Ref<UIEarningOnline> self(this);
    mgr->RequestWheel([self](std::int32_t Case, std::shared_ptr<const pb::CommonRewardData> reward) {
        // A negative index means there is no field to stop at, so nothing is blocked or lit and
        // the player can press again.
        if (!self || Case < 0) return;
        Show(self->_disableInput.get(), true);
        if (self->_light) self->_light->SetRotateState(true);
        // Holds the reward's shared pointer, which keeps the data alive until the turning ends. It
        // also undoes the two steps above, so each way out of a started spin must come through
        // here; without a wheel it is called at once.
        auto done = [self, reward] {
            if (!self) return;
            self->PlayReward(reward);
            if (self->_light) self->_light->SetRotateState(false);
            Show(self->_disableInput.get(), false);
        };
        if (self->_wheel)
            self->_wheel->RotateToIndex(Case, done);
        else
            done();
    });
}

void UIEarningOnline::PlayReward(const std::shared_ptr<const pb::CommonRewardData>& rewardData) {
    if (!rewardData || rewardData->reward_size() == 0) return;
    const pb::CommonRewardItem& first = rewardData->reward(0);
    // The type of the first item decides for the whole reward. Baht and phone cards need the
    // player to withdraw them, so they go to the manager and skip the common display.
    if (first.type() == EarningRewardType::Thb || first.type() == EarningRewardType::PhoneCard) {
        if (EarningOnlineMgr* mgr = Mgr()) mgr->RequestForLotteryCache(std::make_shared<RewardDetailData>(first));
        return;
    }
    RewardMgr::GetRewardDisplayInfo(rewardData.get())->Display();
}

void UIEarningOnline::RegistTargets() {
    // Once the guide is finished, no target is needed. A part missing from the prefab gives a null
    // entry, which the loop below leaves out, so the guide never receives a null area.
    if (!GuideMgr::HasInstance()) return;
    GuideMgr& guides = GuideMgr::Instance();
    if (guides.IsGuideFinish(GuideID::EarningOnlineNovice)) return;
    const std::pair<GuideTargetID, engine::Transform*> targets[] = {
        {GuideTargetID::EarningOnlineInformationArea, _selfCoinItemAreaTrans.get()},
        {GuideTargetID::EarningOnlineQuotaArea, _quota ? &_quota->transform() : nullptr},
        {GuideTargetID::EarningOnlineTaskArea, _channel ? &_channel->transform() : nullptr},
        {GuideTargetID::EarningOnlineLotteryTab, _lotteryTabTrans.get()},
        {GuideTargetID::EarningOnlineWithDrawTab, _withDrawTabTrans.get()},
        {GuideTargetID::EarningOnlineLottery, _wheel ? &_wheel->transform() : nullptr},
        {GuideTargetID::EarningOnlinePlayBtn, _lotteryBtn ? &_lotteryBtn->transform() : nullptr},
    };
    for (const auto& [id, area] : targets)
        if (area) guides.SetTarget(id, area, GuideTargetType::UI);
}

}  // namespace game::cashout
