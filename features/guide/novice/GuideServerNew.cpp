/*
 * Plays the server's part for the tutorial on the device and moves its step counter. Login fills
 * the list of locally answered commands once the manager has accepted the steps; from then on
 * IsGuideRequest claims matching requests and GuideRespond fills them from NoviceGuideMgr. The
 * script calls StepChanged, which reports the step and raises the counter, except on the final
 * step, where the counter drops to 0 only after ReportFinal gets an accepting reply. The step
 * lives in the user data, and 0 turns the local answers off.
 */
#include "features/guide/novice/GuideServerNew.h"

#include <algorithm>
#include <string>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/NetUtils.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/IslandData.h"
#include "features/island/scene/IBuildFinishVoice.h"
#include "features/guide/GuideAudioPlayer.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideBase.h"
#include "features/guide/novice/NoviceGuideLocalData.h"
#include "features/guide/novice/NoviceGuideMgr.h"
#include "cmd.pb.h"
#include "enum.pb.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "proto/MessageUtil.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"

namespace game {

namespace {

// Copied into _cmds only after the manager has initialised; an empty _cmds means nothing is
// answered locally.
constexpr std::int32_t kLocalCommands[] = {pb::CMD_SLOT_PLAY_REQ, pb::CMD_SLOT_FIRE_REQ, pb::CMD_SLOT_STEAL_REQ,
                                           pb::CMD_PLANET_OPERATION_REQ};

void SetGuideChannelIslandUI(bool visible) {
    if (GameStateMgr* states = GameStateMgr::Instance())
        states->UIIslandVisible().SetValue(visible, GameStateChannel::Guide);
}

// A property that is not there is reported as 0.
std::int64_t Property(const std::shared_ptr<UserPropertyData>& property) { return property ? property->Value() : 0; }

class BuildFinishVoice final : public island::IBuildFinishVoice {
public:
    void PlayBuildFinishAudio() override { GuideAudioPlayer::Instance().PlayBuildFinishAudio(); }
};

}  // namespace

// A service that already has a provider is kept, so calling this again replaces nothing.
void GuideServerNew::Provide(Owner owner) {
    GuideServerNew& server = Instance();
    if (!Services::Has<IGuideServer>()) Services::Provide<IGuideServer>(server, owner);
    if (!Services::Has<slot::ISlotTutorial>()) Services::Provide<slot::ISlotTutorial>(server, owner);
    static BuildFinishVoice voice;
    // The static initialiser runs once however often Provide is called, so the reset of voice is
    // registered once.
    [[maybe_unused]] static const bool joined = ProcessState::Join("GuideServerNew::Provide", [] { voice = {}; });
    if (!Services::Has<island::IBuildFinishVoice>()) Services::Provide<island::IBuildFinishVoice>(voice, owner);
}

// Missing user data reads as 0, the same as no tutorial, so callers need one test for both.
int GuideServerNew::Guide() { return Global::userData ? Global::userData->GuideStep() : 0; }

// The manager, while it exists, takes the new step; otherwise it goes straight to the user data.
// With neither, the step is logged and dropped.
void GuideServerNew::set_Guide(int step) {
    KTDebug::LogInfo(LogTag, "Set Guide:" + std::to_string(step));
    if (NoviceGuideMgr::HasInstance())
        NoviceGuideMgr::Instance().set_Guide(step);
    else if (Global::userData)
        Global::userData->set_GuideStep(step);
}

bool GuideServerNew::IsFinalStep() const { return NoviceGuideMgr::HasInstance() && NoviceGuideMgr::Instance().IsFinalSteap(); }

// ---- login ----

void GuideServerNew::InitData(const pb::GuideInfo& guideInfo) {
    // Tested here too, so that a player without a tutorial never causes the step table to be
    // built.
    if (Guide() == 0) return;
    InitData(guideInfo, NoviceGuideData::FromConfig(NoviceGuideMgr::Instance().GuideConfigKeys));
}

void GuideServerNew::InitData(const pb::GuideInfo& guideInfo, std::shared_ptr<NoviceGuideData> steps) {
    if (Guide() == 0) return;
    // Bound to _thisLogin and added before InitMgr, so the logout cleanup is in place even when
    // the steps fail to load.
    EventCenter::AddListener(EventNames::Logout, {this, &GuideServerNew::OnLogout}, _thisLogin);
    if (!NoviceGuideMgr::Instance().InitMgr(guideInfo, std::move(steps))) {
        // Without its steps the tutorial cannot run: every call goes to the server.
        _cmds.clear();
        // With the manager gone, the factory in NoviceGuide::Register returns null and the script
        // does not start.
        NoviceGuideMgr::Reset();
        return;
    }
    // assign replaces the list, so a second login does not add the commands twice.
    _cmds.assign(std::begin(kLocalCommands), std::end(kLocalCommands));
    OnGuideInit();
}

// Both settings are turned back by OnGuideFinish; keep the two methods in step.
void GuideServerNew::OnGuideInit() {
    SetGuideChannelIslandUI(false);
    EventCenter::Invoke(EventNames::UIMainBuyActive, false);
}

void GuideServerNew::OnLogout(const ::pb::LoginType&) {
    NoviceGuideMgr::ResetData();
}

// ---- local answers ----

bool GuideServerNew::IsGuideRequest(std::int32_t cmd) {
    // An empty list covers a failed load and a refused final report: the step may still be above
    // 0, yet requests go to the server.
    if (Guide() == 0 || _cmds.empty()) return false;
    // Attack and raid requests are local unless GuideMgr says another guide is running; without a
    // GuideMgr they stay local.
    if (cmd == pb::CMD_SLOT_STEAL_REQ || cmd == pb::CMD_SLOT_FIRE_REQ)
        return !(GuideMgr::HasInstance() && GuideMgr::Instance().IsNotNoviceGuideing());
    return std::find(_cmds.begin(), _cmds.end(), cmd) != _cmds.end();
}

void GuideServerNew::GuideRespond(HTTPOperation& operation, std::int32_t cmd) {
    if (Guide() == 0 || !NoviceGuideMgr::HasInstance()) return;
    auto reply = NoviceGuideMgr::Instance().GetRespondResultByUrl(cmd);
    KTDebug::LogInfo(LogTag, "guide: " + std::to_string(Guide()) + ", Cmd:" + pb::CommandDisplayName(cmd) +
                                 ", result: " + (reply ? reply->ShortDebugString() : std::string("null")));
    // Moved only after the log line has read it. A null reply is handed over as well.
    operation.SetParsedPBResult(std::move(reply));
}

bool GuideServerNew::IsInNoviceGuide() { return Global::userData && Global::userData->IsOnNoviceGuide(); }
// Without the manager there is no tutorial to hold the wheel back, so the answer is yes.
bool GuideServerNew::CanPlayWheel() { return !NoviceGuideMgr::HasInstance() || NoviceGuideMgr::Instance().CanPlayWheel; }
void GuideServerNew::ForbidNextSpin() {
    if (NoviceGuideMgr::HasInstance()) NoviceGuideMgr::Instance().CanPlayWheel = false;
}
bool GuideServerNew::IsGuideIntroduceFinish() {
    return !NoviceGuideMgr::HasInstance() || NoviceGuideMgr::Instance().IsGuideIntroduceFinish;
}
float GuideServerNew::WheelAnimationPauseTime() {
    const GuideMgr* guide = GuideMgr::Existing();
    return guide ? guide->wheelAnimationPauseTime : 0;
}
void GuideServerNew::SetEnergyBottleEffectStatus(bool done) {
    if (NoviceGuideMgr::HasInstance()) NoviceGuideMgr::Instance().SetEnergyBottleEffectStatus(done);
}

// ---- steps ----

void GuideServerNew::StepChanged() {
    KTDebug::LogInfo(LogTag, "StepChange, Guide:" + std::to_string(Guide()));
    // Report takes its step from Guide(), so it is started before set_Guide. With step 4 done it
    // sends 4 and the counter then becomes 5; the other way round it would send 5.
    CoroutineProxy::Start(Report());
    // The final step stays where it is, which keeps the script's loop waiting until OnGuideFinish
    // sets 0.
    if (IsFinalStep()) return;
    set_Guide(Guide() + 1);
    if (NoviceGuideMgr::HasInstance()) NoviceGuideMgr::Instance().SaveToLocal();
}

engine::Routine GuideServerNew::Report() {
    const std::int32_t step = Guide();
    if (IsFinalStep()) {
        // ReportFinal keeps its own count in _reporting, so this path returns before the increment
        // below.
        co_await ReportFinal(step);
        co_return;
    }
    ++_reporting;
    pb::NewUserGuideProcessReq req;
    req.set_step(step);
    auto operation = HTTP::Call<pb::CMD_NEW_USER_GUIDE_PROCESS_REQ>(req, true);
    co_await operation;
    --_reporting;
}

engine::Routine GuideServerNew::ReportFinal(std::int32_t step) {
    ++_reporting;
    // Set before the condition is handed over, since the condition counts as met while the flag is
    // false. It also counts as met once this singleton is gone, so input cannot stay locked.
    _finalReporting = true;
    GameStateUtils::DisableInputUntil(GameStateUtils::Condition([] {
        return !HasInstance() || !Instance()._finalReporting;
    }));
    // Built once, before the loop: each retry sends the same step, properties and island.
    pb::NewUserGuideProcessReq req;
    req.set_step(step);
    pb::UserProfileProperty* profile = req.mutable_userprofile();
    if (Global::userData) {
        profile->set_tili(Property(Global::userData->Energy()));
        profile->set_money(Property(Global::userData->Money()));
        profile->set_star(Property(Global::userData->Star()));
    }
    if (Global::islandData) {
        profile->set_shield(Global::islandData->shield);
        *profile->mutable_planetinfo() = Global::islandData->GetUserPlanetInfo();
    }
    float delay = FirstRetryDelay;
    int failures = 0;
    while (true) {
        auto operation = HTTP::Call<pb::CMD_NEW_USER_GUIDE_PROCESS_REQ>(req, true);
        GameStateUtils::ActiveLoadingUntil(GameStateUtils::Condition([operation] { return operation->isDone(); }));
        co_await operation;
        const auto* rsp = operation.Reply();
        if (rsp && rsp->head().code() == 0) {
            // Stored before OnGuideFinish, because step 0 releases the script's loop and its
            // ShowGuideReward reads this field. Only the first reward is taken.
            if (rsp->completerewards_size() > 0)
                GuideRewardData = std::make_shared<pb::CommonRewardData>(rsp->completerewards(0));
            OnGuideFinish();
            break;
        }
        if (rsp) {
            // The server refuses the end state: retrying cannot change its mind. Keep the
            // saved state and let the next login's guide record decide.
            const std::int32_t code = rsp->head().code();
            KTDebug::LogError(LogTag, "The final tutorial report was refused: " + std::to_string(code));
            // The step is left alone; clearing the list is what stops local answers. Flag and
            // counter are settled before Logout is raised, so its listeners find no report
            // pending.
            _cmds.clear();
            if (NoviceGuideMgr::HasInstance()) NoviceGuideMgr::Instance().GuideLocalData.reset();
            _finalReporting = false;
            --_reporting;
            EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
            co_return;
        }
        ++failures;
        // The sixth failure shows the tip and then waits about 3.05 s (1.25 to the fifth power).
        if (failures >= FailuresBeforeTip) NetUtils::BadNetwork();
        co_await engine::Seconds{delay};
        // Waits run 1, 1.25, 1.5625 and so on; the eleventh is about 9.3 s, and the twelfth would
        // be 11.6 s but is cut to 10.
        delay = std::min(delay * RetryDelayGrowth, MaxRetryDelay);
    }
    _finalReporting = false;
    --_reporting;
}

void GuideServerNew::OnGuideFinish() {
    // Done while the manager still exists, because set_Guide passes the step through it; ResetData
    // follows.
    set_Guide(0);
    SetGuideChannelIslandUI(true);
    NoviceGuideMgr::ResetData();
    EventCenter::Invoke(EventNames::NewbieGuideFinish);
    EventCenter::Invoke(EventNames::UIMainBuyActive, true);
}

engine::Routine GuideServerNew::SkipGuide() {
    if (NoviceGuideMgr::HasInstance()) NoviceGuideMgr::Instance().SetSkipGuideData();
    co_await engine::Seconds{1};
    set_Guide(0);
    // Saved after the step became 0, so the stored state belongs to a finished tutorial. The
    // manager is looked up again because it may have gone during the wait.
    if (NoviceGuideMgr::HasInstance()) NoviceGuideMgr::Instance().SaveToLocal();
    if (GuideMgr::HasInstance())
        if (const auto& current = GuideMgr::Instance().CurrentGuide()) current->Exit();
}

}  // namespace game
