// The shop tab's tips: which pop row shows, the red promotion, achievement-pack and
// extra-card tips, and the green advert-box tip with its box countdowns and its wait for
// the next-show time.

#include <string>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/Routine.h"
#include "features/main/NavigationMgr.h"
#include "features/shop/IShopAchievePack.h"
#include "features/shop/IShopCardBoxes.h"
#include "features/shop/IShopSubsidies.h"
#include "features/shop/ShopMgr.h"
#include "features/shop/UIShopNavigationTip.h"
#include "state/NewDays.h"

// ResetShowGroup is registered here because the chosen group and its move flag are static: they
// outlive the manager's data, and ClearDataAndStatus does not touch them.
ISLAND_PROCESS_STATE("ShopMgr.showGroup", &game::ShopMgr::ResetShowGroup);

namespace game {

namespace {

// Pause of the green tip while _dialogDict holds no GreenPoint row, for instance because the show
// table has not arrived.
constexpr std::int64_t DefaultGreenInterval = 180;
constexpr const char* AchievePackageId = "achievePackage";

IShopSubsidies& Subsidies() { return Services::Get<IShopSubsidies>(); }

}  // namespace

// The tip record is made once and then kept, so the pointer handed to the navigation bar stays the
// current one after a clear. The countdowns work on this manager's members, so they are stopped
// before their handles go; one left running would raise _canWatchNum again after its reset.
void ShopMgr::ClearTipData() {
    if (!_navigationTip) _navigationTip = std::make_shared<UIShopNavigationTip>();
    _canWatchNum = 0;
    _adBoxDialogText.clear();
    for (engine::RoutineHandle& handle : _openedTimeCountList) handle.Stop();
    _openedTimeCountList.clear();
    if (_timeTriggleCountCo) _timeTriggleCountCo->Stop();
    _timeTriggleCountCo.reset();
}

void ShopMgr::TakeNavigationTip() {
    // The bar below the shop cannot make the shop's record: the shop hands it over.
    if (NavigationMgr* bar = NavigationMgr::Instance()) bar->SetNavigationData(_navigationTip);
}

void ShopMgr::SetDialogSwitch(MallDialogKey key, bool opend) { _navigationTip->SetDialogSwitch(key, opend); }

void ShopMgr::ClearTipState() { _navigationTip->ClearStates(); }

// Waits for three things: no table load in flight, the advert-box data, and the island limits from
// the dynamic config. Only then are the show and pop tables requested, if still missing. The rows
// are sorted by order, so the first one that succeeds has the smallest order; a row that returns
// false passes the turn to the next.
engine::Routine ShopMgr::ShowTip() {
    co_await engine::Until{[this] { return !_isRequestingConfig && Subsidies().IsADBoxDataBack() && _islandConfigBack; }};
    if (!_isMallBoxConfigBack || !_isMallBoxPopConfigBack) co_await RequestConfigCo();
    const std::vector<ShopMallBoxDetail> details = _mallBoxDetail;
    for (const ShopMallBoxDetail& detail : details)
        if (TryTriggerTip(detail)) break;
}

// True means that the row took the turn and ShowTip stops there. A negative order switches a row
// off: a row of order -1 sorts first but is refused here.
bool ShopMgr::TryTriggerTip(const ShopMallBoxDetail& detail) {
    if (detail.Order() < 0 || !_isMallBoxConfigBack) return false;
    int count = 0;
    ShopGroupType group = ShopGroupType::Other;
    switch (detail.Id()) {
        case MallBoxKey::AchievementBag:
            if (!Services::Get<IShopAchievePack>().CanShow()) return false;
            count = 1;
            group = ShopGroupType::AchievePackage;
            break;
        case MallBoxKey::CardMore:
            count = Services::Get<IShopGuardCardBoxes>().ExtraSendTypeNum();
            if (count < 1) return false;
            group = ShopGroupType::GuardCardBox;
            break;
        case MallBoxKey::ShopMore:
        case MallBoxKey::ShopDiscount: return ProcessSendOrDiscount(detail.Id(), detail.LanguageText());
        case MallBoxKey::ADBox: return TrySetADBox(detail.LanguageText());
        default: return false;
    }
    // Tested before any state changes, so a kind still in its pause leaves both the shop's chosen
    // group and the tip alone.
    if (!UIShopNavigationTip::IsTriggerTimeCondition(detail.Id())) return false;
    SetShowGroupType(group);
    _navigationTip->TriggleTip(true, count, detail.LanguageText());
    // Without a red row the kind stays due.
    auto red = _dialogDict.find(MallDialogKey::RedPoint);
    if (red != _dialogDict.end()) UIShopNavigationTip::SetNextTimestamp(red->second.shopMallBoxAppear, detail.Id());
    return true;
}

// ShopMore looks for a running bonus share, ShopDiscount for a running discount. ShopGroups is in
// display order, so with several promoted groups the one displayed first is chosen.
bool ShopMgr::ProcessSendOrDiscount(MallBoxKey type, const std::string& languageKey) {
    if (!UIShopNavigationTip::IsTriggerTimeCondition(type)) return false;
    const bool send = type == MallBoxKey::ShopMore;
    const ShopGroupDetail* found = nullptr;
    for (const ShopGroupDetail& group : ShopGroups)
        if (IsShopGroupInDiscount(group.Type(), send)) {
            found = &group;
            break;
        }
    if (!found) return false;
    // Copied out of the row before GetItemList raises its event: `found` points into ShopGroups
    // and would dangle if that vector were refilled.
    const ShopGroupType type0 = found->Type();
    SetShowGroupType(type0);
    _navigationTip->TriggleTip(true, static_cast<int>(GetItemList(type0).size()), languageKey);
    auto red = _dialogDict.find(MallDialogKey::RedPoint);
    if (red != _dialogDict.end()) UIShopNavigationTip::SetNextTimestamp(red->second.shopMallBoxAppear, type);
    return true;
}

bool ShopMgr::TrySetADBox(const std::string& text) {
    // Stored before the checks, so a tip raised later by the box event or a countdown has its text
    // even when this call returns false.
    _adBoxDialogText = text;
    if (!Subsidies().IsADBoxOpend() || !_shopADBoxOpend || !ReachADBoxIslandLimit()) return false;
    // Read before OnADBoxDataBack, which may show the tip and move the next-show time on; read
    // afterwards, a tip just shown would look as if it had not been due.
    const bool reached = UIShopNavigationTip::IsTriggerTimeCondition(MallBoxKey::ADBox);
    OnADBoxDataBack();
    return reached && _canWatchNum > 0;
}

// Counts the boxes afresh. Old countdowns are stopped first, or a box could be counted twice. With
// remaining times 0, 0 and 40 the count is 2 and one countdown runs; 40 seconds later it becomes
// 3.
void ShopMgr::OnADBoxDataBack() {
    IShopSubsidies& subsidies = Subsidies();
    if (!subsidies.IsADBoxOpend() || !_shopADBoxOpend) return;
    _canWatchNum = 0;
    for (engine::RoutineHandle& handle : _openedTimeCountList) handle.Stop();
    _openedTimeCountList.clear();
    for (const ShopADBoxConfig& box : subsidies.ADCFGDict()) {
        const std::int64_t remain = box.RemainWaitTime();
        if (remain < 1)
            ++_canWatchNum;
        else
            _openedTimeCountList.push_back(StartRoutine(ADCountDown(remain)));
    }
    ShowADBoxTip();
}

engine::Routine ShopMgr::ADCountDown(std::int64_t time) {
    // Counts its own seconds; the clock is not read again.
    for (std::int64_t left = time; left >= 1; --left) co_await engine::Seconds{1};
    // The finished handle stays in _openedTimeCountList until the next recount, so BoxCountdowns
    // still includes it.
    ++_canWatchNum;
    ShowADBoxTip();
}

// Due with a box ready: try the tip and start the next pause. Due with no box ready: do nothing,
// as a finishing countdown calls again. Not due: make sure a wait has been started.
void ShopMgr::ShowADBoxTip() {
    const bool reached = UIShopNavigationTip::IsTriggerTimeCondition(MallBoxKey::ADBox);
    if (_canWatchNum > 0 && reached) {
        if (_timeTriggleCountCo) _timeTriggleCountCo->Stop();
        auto green = _dialogDict.find(MallDialogKey::GreenPoint);
        const std::int64_t interval = green != _dialogDict.end() ? green->second.shopMallBoxAppear : DefaultGreenInterval;
        IShopSubsidies& subsidies = Subsidies();
        if (subsidies.IsTriggerAble(IShopSubsidies::ADGiftBox1) && subsidies.IsTriggerAble(IShopSubsidies::ADGiftBox2)) {
            SetShowGroupType(ShopGroupType::AdBox);
            _navigationTip->TriggleTip(false, _canWatchNum, _adBoxDialogText);
        }
        // Advanced also when no tip showed, so an advert not loaded does not retry each second.
        UIShopNavigationTip::SetNextTimestamp(interval, MallBoxKey::ADBox);
        StartTipWait();
        return;
    }
    // The handle stays set after its routine ends, so this path starts a wait only if none was
    // started since ClearTipData; later waits come from the branch above.
    if (reached || _timeTriggleCountCo) return;
    StartTipWait();
}

void ShopMgr::StartTipWait() { _timeTriggleCountCo = StartRoutine(WaitTimeCondition()); }

engine::Routine ShopMgr::WaitTimeCondition() {
    // Read once: a later change of the next-show time does not reach a running wait, so
    // ShowADBoxTip stops it and starts another.
    const std::int64_t next = UIShopNavigationTip::GetTriggerTimeCondition(MallBoxKey::ADBox);
    while (true) {
        const std::int64_t noted = NewDays::LocalTimeStamp();
        co_await engine::Seconds{1};
        if (noted >= next) break;
    }
    // Must stay the last statement: through ShowADBoxTip this call can stop the very routine it
    // runs in.
    OnADBoxDataBack();
}

// Reacts to the achievement pack alone, once it can show. The order and pause checks of
// TryTriggerTip still apply, and before the pop table arrives there is no row to try.
void ShopMgr::OnActivityStatusChange(const std::string& id) {
    if (id != AchievePackageId || !Services::Get<IShopAchievePack>().CanShow()) return;
    const std::vector<ShopMallBoxDetail> details = _mallBoxDetail;
    for (const ShopMallBoxDetail& detail : details)
        if (detail.Id() == MallBoxKey::AchievementBag) TryTriggerTip(detail);
}

}  // namespace game
