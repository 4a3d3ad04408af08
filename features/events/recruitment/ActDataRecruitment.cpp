/*
 * Starts the request for the cards as soon as the activity record is made, and decides the notice
 * from the activity centre's daily check and the manager's cards. Without a centre the notice
 * shows; once the detail was checked today, a missing manager means no notice.
 */
#include "features/events/recruitment/ActDataRecruitment.h"

#include "core/CoroutineProxy.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/events/recruitment/RecruitmentMgr.h"

namespace game::recruitment {

ActDataRecruitment::ActDataRecruitment(const pb::ActData& row) : activity::ActivityData(row, true) {
    ReportModuleID = ReportModule;
    ClickModuleID = static_cast<activity::ReportEntranceClickModuleID>(ReportModule);
    if (RecruitmentMgr* mgr = RecruitmentMgr::Instance()) CoroutineProxy::Start(mgr->RequestData());
}

bool ActDataRecruitment::IsShowNotice() const {
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    if (!centre || !centre->HasCheckDetailToday(Id())) return true;
    const RecruitmentMgr* mgr = RecruitmentMgr::Instance();
    return mgr && mgr->recruitData.HasActiveRecruitCardData();
}

}  // namespace game::recruitment
