/*
 * Puts a long-press hint on the wheel's button and decides when it ends and whether that ending
 * counts. The constructor loads the settings and the saved count, MainGuide shows the hint, and
 * IsPause then picks between carrying on, ending uncounted and ending through OnCompleteGuide. The
 * start time is shared by all guide objects, while the count lives in the preferences and so
 * outlasts each object. Listeners of WheelAutoPlayGuideChange hear false once the hint is up and
 * true once the exit is done.
 */
#include "features/guide/slot/WheelAutoPlayGuide.h"

#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "engine/Clock.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"
#include "features/slot/SlotMgr.h"
#include "features/slot/SlotPeers.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "ui/Popup.h"

namespace game {

namespace {

std::int64_t s_beginGuideTimestamp = -1;
ISLAND_PROCESS_STATE("WheelAutoPlayGuide.s_beginGuideTimestamp", [] { s_beginGuideTimestamp = -1; });

std::int64_t NowSeconds() { return engine::Clock::Current().UtcNowMicros() / 1'000'000; }

class AutoPlayGuideStarter final : public slot::IAutoPlayGuide {
public:
    void StartGuide(const slot::WheelAutoPlayGuideConfigData& config) override {
        GuideMgr::Instance().ActiveGuide(GuideID::WheelAutoPlayGuide, {config});
    }
    bool IsGuideFinishedOrRunning() override {
        if (!GuideMgr::HasInstance()) return false;
        const GuideMgr& mgr = GuideMgr::Instance();
        return mgr.IsGuideFinish(GuideID::WheelAutoPlayGuide) || mgr.IsOptionalGuideingById(GuideID::WheelAutoPlayGuide);
    }
};

}  // namespace

WheelAutoPlayGuide::WheelAutoPlayGuide(const std::any& param) : OptionalGuideBase(GuideID::WheelAutoPlayGuide) {
    // The pointer form of any_cast gives null for an empty or differently typed argument, so
    // _config stays unset and the defaults apply instead of a throw.
    if (const auto* config = std::any_cast<slot::WheelAutoPlayGuideConfigData>(&param)) _config = *config;
    _hasGuideTimes = UserPrefs::GetInt(UserPrefsKeys::WheelAutoPlayGuideTimes, 0);
    // Later objects keep the first start: with a 2 s limit, a guide made 5 s after the first is
    // already past it.
    if (s_beginGuideTimestamp < 0) s_beginGuideTimestamp = NowSeconds();
}

std::int64_t WheelAutoPlayGuide::BeginGuideTimestamp() { return s_beginGuideTimestamp; }

engine::Routine WheelAutoPlayGuide::MainGuide() {
    co_await OptionalGuideBase::MainGuide();
    // The pause check may have ended it in the frame the overlay loaded.
    if (ExitRequested()) co_return;
    ShowLongPressWithMask(GuideTargetID::Wheel, GuideTargetID::Wheel, {}, 0);
    // The long press can itself end the guide, as when no wheel target is registered; returning
    // here keeps the false event from being sent for a hint that never showed.
    if (ExitRequested()) co_return;
    EventCenter::AddListener(EventNames::ActivityStatistic, {this, &WheelAutoPlayGuide::OnEventTrigger},
                             UntilExitDone());
    EventCenter::Invoke(EventNames::WheelAutoPlayGuideChange, false);
}

// True makes the guide give way. The page check comes first, so leaving the wheel page is not
// counted even when energy or time has also run out.
bool WheelAutoPlayGuide::IsPause() {
    if (!Services::Get<INavigation>().IsOnWheelPage()) return true;
    if (!Global::userData || Global::userData->Energy()->Value() <= 0) {
        OnCompleteGuide();
        return true;
    }
    // On a first showing the limit is the largest int32, so this doesn't trigger; afterwards a 90
    // s limit with a start at 1000 is reached at 1090.
    if (NowSeconds() - s_beginGuideTimestamp >= MaxDurationSeconds()) {
        OnCompleteGuide();
        return true;
    }
    slot::SlotMgr* machine = slot::SlotMgr::Instance();
    // Between spins only the content state matters, and a pending _forcePause waits for the next
    // spinning frame.
    if (!machine || !machine->IsPlaying()) {
        GameStateMgr* states = GameStateMgr::Instance();
        return !(states && states->ContentEnabled().Value());
    }
    if (_forcePause) {
        _forcePause = false;
        return true;
    }
    // During a single spin only an open popup ends the hint; the AutoPlay state falls through to
    // the counted ending below.
    slot::WheelButtonMgr* button = slot::WheelButtonMgr::Instance();
    if (!button || button->CurrentState != slot::WheelButtonState::AutoPlay) {
        PopupMgr* popups = PopupMgr::Instance();
        return popups && popups->PopupActive();
    }
    OnCompleteGuide();
    return true;
}

void WheelAutoPlayGuide::OnCompleteGuide() {
    ++_hasGuideTimes;
    UserPrefs::SetInt(UserPrefsKeys::WheelAutoPlayGuideTimes, _hasGuideTimes);
    // With guideMaxTimes 5 the fifth completion reports; without settings the first one does.
    if (_hasGuideTimes >= MaxGuideTimes()) GuideMgr::Instance().ReportGuide(GuideID::WheelAutoPlayGuide);
}

// A spin, attack or raid outcome while the hint shows ends it at the next spinning frame.
void WheelAutoPlayGuide::OnEventTrigger(const std::string& args) { _forcePause = !args.empty(); }

void WheelAutoPlayGuide::OnGuideExit() {
    OptionalGuideBase::OnGuideExit();
    _forcePause = false;
    if (slot::WheelButtonMgr* button = slot::WheelButtonMgr::Instance()) button->CheckActiveGuide();
}

void WheelAutoPlayGuide::OnExitDone() {
    OptionalGuideBase::OnExitDone();
    // Sent even when the hint never showed, so a listener can get true without an earlier false.
    EventCenter::Invoke(EventNames::WheelAutoPlayGuideChange, true);
}

void WheelAutoPlayGuide::Register() {
    GuideRegistry::Register(GuideID::WheelAutoPlayGuide, [](const std::vector<std::any>& args) -> std::shared_ptr<GuideBase> {
        return GuideBase::Make<WheelAutoPlayGuide>(args.empty() ? std::any() : args[0]);
    });
}

slot::IAutoPlayGuide& WheelAutoPlayGuide::Starter() {
    static AutoPlayGuideStarter starter;
    [[maybe_unused]] static const bool joined = ProcessState::Join("WheelAutoPlayGuide::Starter", [] { starter = {}; });
    return starter;
}

}  // namespace game
