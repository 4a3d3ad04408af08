/*
 * Answers the activity centre's questions about the cash-out event and routes taps on its
 * entrance. The record keeps no state of its own here: red point and main window come from
 * EarningOnlineMgr, while visibility and routing read the base class's status and countdown. A
 * missing manager means no red point and no window.
 */
#include "features/events/cashout/ActDataEarningOnline.h"

#include "features/activity/ActivityCenterMgr.h"
#include "features/ads/TrackerReportMgr.h"
#include "features/events/cashout/EarningOnlineMgr.h"
#include "ui/WindowManager.h"

namespace game::cashout {

ActDataEarningOnline::ActDataEarningOnline(const pb::ActData& row) : activity::ActivityData(row, true) {}

void ActDataEarningOnline::OnInitData() {
    if (EarningOnlineMgr* mgr = EarningOnlineMgr::Instance()) mgr->InitActData(shared_from_this());
}

bool ActDataEarningOnline::IsShowNotice() const {
    const EarningOnlineMgr* mgr = EarningOnlineMgr::Instance();
    return mgr && mgr->HasEntranceNotice();
}

bool ActDataEarningOnline::IsShowAble() const {
    // A waiting event, or one without a countdown, shows whatever time is left; otherwise it hides
    // once LeftSecond() reaches 0.
    return Status() == ActivityStatus::ActivityStatusWaitingOnline || !IsShowLeftSecond() || LeftSecond() > 0;
}

engine::Routine ActDataEarningOnline::HandleEntranceClick(ActivityPosition position, activity::BeforeEnter beforeEnter) {
    // Held in the coroutine frame, this keeps the record alive across the awaits, since Status()
    // and Id() are read after beforeEnter.
    const std::shared_ptr<activity::ActivityData> self = shared_from_this();
    // Every path first lets the entrance finish what it does before entering.
    if (beforeEnter) co_await beforeEnter();
    if (Status() == ActivityStatus::ActivityStatusWaitingOnline) {
        if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UIEarningWaitingOnline);
        co_return;
    }
    if (position == ActivityPosition::ActivityPositionActivityPanel) {
        if (activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance())
            centre->RecordCheckDetailTimestamp(Id());
        if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UIEarningOnlineInvite);
        co_return;
    }
    TrackerReportMgr::ReportClickEarningOnlieEntrance();
    if (EarningOnlineMgr* mgr = EarningOnlineMgr::Instance()) co_await mgr->OpenMainWindow();
}

}  // namespace game::cashout
