/*
 * Hands the parsed record to the manager and decides the red point from today's detail visit and
 * the manager's state.
 */
#include "features/events/scratchcard/ActDataScratchCard.h"

#include "features/activity/ActivityCenterMgr.h"
#include "features/events/scratchcard/ScratchCardMgr.h"

namespace game::scratchcard {

ActDataScratchCard::ActDataScratchCard(const pb::ActData& row) : activity::ActivityData(row, true) {}

void ActDataScratchCard::OnInitData() {
    if (ScratchCardMgr* mgr = ScratchCardMgr::Instance())
        mgr->InitMgr(std::static_pointer_cast<ActDataScratchCard>(shared_from_this()));
}

bool ActDataScratchCard::IsShowNotice() const {
    const activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    if (!centre || !centre->HasCheckDetailToday(Id())) return true;
    const ScratchCardMgr* mgr = ScratchCardMgr::Instance();
    return mgr && mgr->CanShowRedNotice();
}

}  // namespace game::scratchcard
