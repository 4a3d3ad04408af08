/*
 * Routes the record's initialization and red point to the manager; without a manager instance the
 * first does nothing and the second is off.
 */
#include "features/events/treasurehunt/ActDataLunaTreasureHunt.h"

#include "features/events/treasurehunt/LunaTreasureHuntMgr.h"

namespace game::treasurehunt {

ActDataLunaTreasureHunt::ActDataLunaTreasureHunt(const pb::ActData& row) : activity::ActivityData(row, true) {}

void ActDataLunaTreasureHunt::Init() {
    // The record must already be owned by a shared_ptr, so this cannot run from the constructor.
    if (LunaTreasureHuntMgr* mgr = LunaTreasureHuntMgr::Instance()) mgr->Init(shared_from_this(), IsNotice());
}

bool ActDataLunaTreasureHunt::IsShowRedNotice() const {
    const LunaTreasureHuntMgr* mgr = LunaTreasureHuntMgr::Instance();
    return mgr && mgr->IsShowRedNotice();
}

}  // namespace game::treasurehunt
