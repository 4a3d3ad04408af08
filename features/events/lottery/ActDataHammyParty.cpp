/*
 * Links the activity record to the lottery manager in both directions, and does without the
 * manager when there is none: nothing is started and no notice shows.
 */
#include "features/events/lottery/ActDataHammyParty.h"

#include "features/events/lottery/HammyLotteryMgr.h"

namespace game::lottery {

ActDataHammyParty::ActDataHammyParty(const pb::ActData& row) : activity::ActivityData(row, true) {}

void ActDataHammyParty::OnInitData() {
    // shared_from_this needs a shared_ptr that already owns the record, so this call cannot move
    // into the constructor.
    if (HammyLotteryMgr* mgr = HammyLotteryMgr::Instance()) mgr->InitMgr(shared_from_this());
}

bool ActDataHammyParty::IsShowNotice() const {
    const HammyLotteryMgr* mgr = HammyLotteryMgr::Instance();
    return mgr && mgr->CanShowRedDot();
}

}  // namespace game::lottery
