/*
 * Decides when the island championship's entrance shows, when it is marked and what a click on it
 * does. Start hands the record to IslandChampionshipMgr, whose status, times and rewards the other
 * methods then read. Without that manager the player counts as not joined and nothing is marked.
 */
#include "features/activity/championship/ActDataIslanChampion.h"

#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/championship/IslandChampionshipMgr.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/unlock/FucUnlockWinParams.h"
#include "state/Global.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::activity {

namespace {

std::int32_t CurrentIsland() { return Global::islandData ? Global::islandData->islandId : 0; }

}  // namespace

ActDataIslanChampion::ActDataIslanChampion(const pb::ActData& row) : ActivityData(row, true) {
    ReportModuleID = ReportModule;
    ClickModuleID = static_cast<ReportEntranceClickModuleID>(ClickModule);
}

void ActDataIslanChampion::Start() {
    IslandChampionshipMgr* mgr = IslandChampionshipMgr::Instance();
    if (!mgr) return;
    // The type is set first so that it is in place when initialisation begins.
    mgr->Type = static_cast<IslandChampionshipType>(SubId);
    mgr->StartInitData(std::static_pointer_cast<ActDataIslanChampion>(shared_from_this()));
}

bool ActDataIslanChampion::IsShowAble() const {
    IslandChampionshipMgr* mgr = IslandChampionshipMgr::Instance();
    const IslandChampionshipStatus status = mgr ? mgr->ChampionshipStatus() : IslandChampionshipStatus::None;
    const bool joined = status != IslandChampionshipStatus::None;
    const std::int32_t island = CurrentIsland();
    // Past the closing island only participants still see the entrance, whatever time is left. A
    // CloseIslandId of 0 means there is no closing island.
    if (CloseIslandId != 0 && island > CloseIslandId) return joined;
    if (island < UnlockIslandId) return false;
    const std::int64_t left = LeftSecond();
    if (!joined) {
        const std::int32_t late = mgr ? mgr->Data().NoChampionshipTime : 0;
        // Newcomers are turned away near the end: with a limit of 3600 and 3000 seconds left, only
        // those who have joined see it.
        if (left < 0 || (late > 0 && left < late)) return false;
    }
    const std::int32_t rewardTime = mgr ? mgr->Data().RewardTime : 0;
    // After the end the time left is negative: at -100 with a reward time of 600 a participant
    // still sees the entrance, at -600 no longer.
    return left > 0 || (left + rewardTime > 0 && joined);
}

bool ActDataIslanChampion::IsShowNotice() const {
    IslandChampionshipMgr* mgr = IslandChampionshipMgr::Instance();
    return mgr && (mgr->HasReward() || mgr->HasStageReward());
}

engine::Routine ActDataIslanChampion::HandleEntranceClick(ActivityPosition, BeforeEnter beforeEnter) {
    // Holds the record alive while the coroutine waits, since members are read after each
    // co_await.
    const std::shared_ptr<ActivityData> self = shared_from_this();
    // A locked entrance only opens the unlock window; beforeEnter and the visit timestamp are left
    // out.
    if (Status() == ActivityStatus::ActivityStatusLock) {
        FucUnlockWinParams params{Id()};
        if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WindowIds::UIFucUnlock, {}, std::move(params));
        co_return;
    }
    if (beforeEnter) co_await beforeEnter();
    if (ActivityCenterMgr* registry = ActivityCenterMgr::Instance()) registry->RecordCheckDetailTimestamp(Id());
    // The championship's own entrance enters directly: the jump table's target for it is
    // the same Enter, which the jump helper reaches through the HUD's service.
    if (JumpType == static_cast<std::int32_t>(game::JumpType::IslandChampionship)) {
        if (IslandChampionshipMgr* mgr = IslandChampionshipMgr::Instance()) co_await mgr->Enter();
        co_return;
    }
    co_await JumpInfoHelper::Jump(static_cast<game::JumpType>(JumpType), std::any(Id()));
}

}  // namespace game::activity
