/*
 * Hands the pass's activity record to PassMgr when its data is set up, and shows the notice while
 * PassMgr's model counts an unclaimed reward.
 */
#include "features/events/pass/ActDataPassMedal.h"

#include "features/events/pass/PassMgr.h"

namespace game::pass {

ActDataPassMedal::ActDataPassMedal(const pb::ActData& row) : activity::ActivityData(row, true) {}

void ActDataPassMedal::OnInitData() {
    if (PassMgr* mgr = PassMgr::Instance()) mgr->InitMgr(shared_from_this());
}

bool ActDataPassMedal::IsShowNotice() const {
    const PassMgr* mgr = PassMgr::Instance();
    return mgr && mgr->Data().RewardsNumToCliam() > 0;
}

}  // namespace game::pass
