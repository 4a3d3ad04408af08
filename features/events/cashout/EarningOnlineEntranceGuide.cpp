/*
 * Points at the event's entrance, decides when the guide must give way, and reports its end.
 * MainGuide and IsPause share the exit request: whichever ends the guide first, the other then
 * leaves it alone. IsPause needs the entrance, a running event and enabled content.
 */
#include "features/events/cashout/EarningOnlineEntranceGuide.h"

#include <any>
#include <string>
#include <vector>

#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/events/cashout/EarningOnlineMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"
#include "features/reward/RewardMgr.h"
#include "state/GameStateMgr.h"

namespace game::cashout {

namespace {

// An entrance placed anywhere else counts as missing and pauses the guide.
constexpr ActivityPosition kTopPositions[] = {ActivityPosition::ActivityPositionMainTopLeft,
                                              ActivityPosition::ActivityPositionMainTopRight};

}  // namespace

engine::Routine EarningOnlineEntranceGuide::MainGuide() {
    co_await ShowFingerOutMask(GuideTargetID::EarningOnlineEntranceIcon, 0, std::string(), 0);
    // A pause may have requested the exit while the finger was awaited.
    if (!ExitRequested()) Exit();
}

bool EarningOnlineEntranceGuide::IsPause() {
    // Once ended, a pause must not end (and report) it again while it winds down.
    if (ExitRequested()) return false;
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    if (!centre || !centre->FindEntrance(activity::ActivityName::EarningOnline, kTopPositions)) return true;
    const EarningOnlineMgr* mgr = EarningOnlineMgr::Instance();
    if (!mgr || !mgr->IsActivityOnline()) return true;
    // Unlike the other managers, a missing reward manager does not pause.
    if (RewardMgr* rewards = RewardMgr::Instance(); rewards && rewards->IsDisplayingReward()) return true;
    GameStateMgr* states = GameStateMgr::Instance();
    return !states || !states->ContentEnabled().Value();
}

void EarningOnlineEntranceGuide::OnGuideExit() {
    OptionalGuideBase::OnGuideExit();
    // Instance() returns a reference, so existence is checked first.
    if (GuideMgr::HasInstance()) GuideMgr::Instance().ReportGuide(GuideID::EarningOnlineEntrance);
}

}  // namespace game::cashout
