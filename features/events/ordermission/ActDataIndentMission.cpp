/*
 * Passes the activity's notice question on to the order manager, and answers no while no manager
 * instance exists.
 */
#include "features/events/ordermission/ActDataIndentMission.h"

#include "features/events/ordermission/IndentMissionMgr.h"

namespace game::ordermission {

ActDataIndentMission::ActDataIndentMission(const pb::ActData& row) : activity::ActivityData(row, true) {}

bool ActDataIndentMission::IsShowNotice() const {
    const IndentMissionMgr* mgr = IndentMissionMgr::Instance();
    return mgr && mgr->IsShowNotice();
}

}  // namespace game::ordermission
