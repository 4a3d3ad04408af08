/*
 * Holds the spin button's state, decides when the auto-play guide may start, and fetches recovered
 * energy. State changes go through ChangeCurrentState, which announces them to listeners such as
 * WheelButtonNew. Arriving settings lead from ApplyDynamicConfig to CheckActiveGuide, which queues
 * a task that waits on ActiveGuidePredicate. OnAwake has to come first, since the guide rules
 * measure against the count and the time it records.
 */
#include "features/slot/WheelButtonMgr.h"
#include "features/slot/SlotPeers.h"

#include <charconv>
#include <vector>

#include "cmd.pb.h"
#include "core/DynamicConfig.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "features/slot/BetData.h"
#include "features/slot/SlotMgr.h"
#include "features/slot/WheelButtonNew.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "state/INavigation.h"
#include "ui/LongPressButton.h"

namespace game::slot {

namespace {

std::int64_t NowSeconds() { return engine::Clock::Current().UtcNowMicros() / 1'000'000; }

// The whole text has to be a number that fits: "40" gives 40, while "40s", " 40", an empty part
// and an overflowing one give 0.
std::int32_t ParsePart(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

bool SlotSpinning() { return SlotMgr::Instance() && SlotMgr::Instance()->IsPlaying(); }

}  // namespace

void WheelButtonMgr::OnAwake() {
    // This is the count as it stood at startup. HasGuided compares the stored count with it, so a
    // difference means a guide has been counted since then.
    _hasGuideTimes = UserPrefs::GetInt(UserPrefsKeys::WheelAutoPlayGuideTimes, 0);
    _initTimestamp = NowSeconds();
    EventCenter::AddListener(EventNames::OnSetupDynamicConfig, {this, &WheelButtonMgr::OnSetupDynamicConfig}, this);
    Services::Provide<IWheelButton>(*this, this);
}

// Asking for the current state does nothing and raises no event. The fields are updated before the
// event goes out, so a listener that reads the manager already sees the new state.
void WheelButtonMgr::ChangeCurrentState(WheelButtonState state, bool forceChange) {
    if (state == CurrentState) return;
    if (CurrentState == WheelButtonState::AutoPlay && KeepAutoPlay && !forceChange) return;
    CurrentState = state;
    if (state == WheelButtonState::AutoPlay) HasTriggerAuto = true;
    EventCenter::Invoke(StateChangedEvent, state);
}

bool WheelButtonMgr::IsCanResponseClickSignal(bool forceStopAutoPlay) {
    if (!SlotSpinning() && !IsAutoPlay()) return true;
    if (IsAutoPlay() && forceStopAutoPlay) {
        // KeepAutoPlay has to be cleared first, or the unforced change below would be refused. The
        // current click is still turned down with false; a later one gets through once the spin
        // has ended.
        KeepAutoPlay = false;
        ChangeCurrentState(WheelButtonState::FingerUp, false);
    }
    return false;
}

void WheelButtonMgr::ShowIcon(bool show) {
    if (_button) _button->ShowIcon(show);
}

engine::Transform* WheelButtonMgr::PawIconTrans() { return WheelButtonNew::PawIconTrans; }

// LongPressButton has to be there first, because WheelButtonNew::Awake looks it up to attach its
// touch handlers. The checks make a second call on the same object harmless.
void WheelButtonMgr::AttachButton(engine::GameObject& button) {
    if (!button.GetComponent<LongPressButton>()) button.AddComponent<LongPressButton>();
    if (!button.GetComponent<WheelButtonNew>()) button.AddComponent<WheelButtonNew>();
}

void WheelButtonMgr::NotifyFingerOperation(bool value) {
    if (IsAutoPlay()) return;
    GameStateMgr* states = GameStateMgr::Instance();
    const bool buttonOn = states && states->WheelButonEnabled().Value();
    // A press that is still down when the button gets disabled turns into auto-play, whatever
    // value says, provided auto-play is unlocked and no guide is running.
    if (IsAutoPlayUnlocked() && CurrentState == WheelButtonState::FingerDown && !buttonOn &&
        !Services::Get<IGuide>().IsGuidingIncludeOptional()) {
        ChangeCurrentState(WheelButtonState::AutoPlay, false);
        return;
    }
    ChangeCurrentState(value ? WheelButtonState::FingerDown : WheelButtonState::FingerUp, false);
}

// The unlock island starts at the largest int32, which keeps auto-play locked in practice until
// the settings bring a real id.
bool WheelButtonMgr::IsAutoPlayUnlocked() const {
    return Global::islandData && Global::islandData->islandId >= AutoPlayUnlockIslandId;
}

bool WheelButtonMgr::HasGuided() const {
    return UserPrefs::GetInt(UserPrefsKeys::WheelAutoPlayGuideTimes, 0) != _hasGuideTimes;
}

void WheelButtonMgr::OnSetupDynamicConfig() {
    ApplyDynamicConfig(DynamicConfig::GetInt(DynamicConfigKeys::WheelAutoPlayUnlockIslandId),
                       DynamicConfig::GetString(DynamicConfigKeys::WheelAutoPlayGuide));
}

void WheelButtonMgr::ApplyDynamicConfig(std::int32_t unlockIslandId, const std::string& guideSettings) {
    AutoPlayUnlockIslandId = unlockIslandId;
    std::vector<std::string_view> parts;
    std::string_view rest = guideSettings;
    // "300|40|90|5" gives four parts and "300|40||5" also four, the third empty and read as 0.
    // Parts after the fourth are ignored. The views point into guideSettings, so they must not
    // outlive this call.
    while (!guideSettings.empty()) {
        const auto bar = rest.find('|');
        parts.push_back(rest.substr(0, bar));
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    if (parts.size() >= 4) {
        WheelAutoPlayGuideConfigData& c = Data.AutoPlayGuideConfig;
        c.loginSecondToBeginGuide = ParsePart(parts[0]);
        c.leftEnergyToBeginGuide = ParsePart(parts[1]);
        c.guideDurationSeconds = ParsePart(parts[2]);
        c.guideMaxTimes = ParsePart(parts[3]);
    }
    CheckActiveGuide();
    BetData::Init();
}

// _guideQueued keeps a second task from being queued while one waits. A guideMaxTimes of 0
// switches the guide off, since any count of 0 or more reaches it.
void WheelButtonMgr::CheckActiveGuide() {
    if (HasTriggerAuto || _guideQueued || Services::Get<IAutoPlayGuide>().IsGuideFinishedOrRunning() || HasGuided() ||
        _hasGuideTimes >= Data.AutoPlayGuideConfig.guideMaxTimes)
        return;
    _guideQueued = true;
    auto task = GameTask::Create(
        [this] {
            // Cleared as the task runs, so that GuideTaskFinish can queue a further guide if the
            // other conditions still allow it.
            _guideQueued = false;
            Services::Get<IAutoPlayGuide>().StartGuide(Data.AutoPlayGuideConfig);
        },
        [this] { return ActiveGuidePredicate(); }, GuidePriority);
    task->SetTaskName("WheelAutoPlayGuide");
    task->Invoke();
}

bool WheelButtonMgr::ActiveGuidePredicate() const {
    GameStateMgr* states = GameStateMgr::Instance();
    return states && states->WheelButonEnabled().Value() && states->ContentEnabled().Value() &&
           Services::Get<INavigation>().IsOnWheelPage() && !Services::Get<IGuide>().IsGuidingIncludeOptional() &&
           MeetGuideConditions();
}

bool WheelButtonMgr::MeetGuideConditions() const {
    if (!Global::userData) return false;
    const std::int64_t energy = Global::userData->Energy()->Value();
    if (energy <= 0) return false;
    // The first guide needs nothing but some energy. Later ones also need time and stock: with 300
    // s and 40 energy configured, 200 s after OnAwake is too early even with 100 energy.
    if (_hasGuideTimes < 1) return true;
    const WheelAutoPlayGuideConfigData& c = Data.AutoPlayGuideConfig;
    return NowSeconds() - _initTimestamp >= c.loginSecondToBeginGuide && energy >= c.leftEnergyToBeginGuide;
}

engine::Routine WheelButtonMgr::ExchangeEnergy() {
    const pb::SlotRecoverRpcReq req;
    auto operation = HTTP::Call<pb::CMD_SLOT_RECOVER_REQ>(req, true);
    co_await operation;
    const auto* rsp = operation.Reply();
    // A missing reply, a missing head or a non-zero code leaves both the energy and the recovery
    // time as they were.
    if (!rsp || !rsp->has_head() || rsp->head().code() != 0) {
        KTDebug::LogError(LogTag, RecoverErrorText);
        co_return;
    }
    SlotMgr* slot = SlotMgr::Instance();
    // The time is stored before the energy because a display refreshed by the new amount may start
    // its countdown from nextEnergyTime. A reply without a positive time keeps the old value,
    // which PlayEnergyAni replaces when it is below 1.
    if (slot && rsp->nextrecovertime() > 0) slot->slotData.nextEnergyTime = static_cast<std::int32_t>(rsp->nextrecovertime());
    if (Global::userData) Global::userData->Energy()->set_Value(rsp->tiliamount());
}

}  // namespace game::slot
