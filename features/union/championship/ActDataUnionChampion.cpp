/*
 * Ties the activity list's record to the championship manager: creating the record starts the
 * loading, and its two queries read the managers' current state at each call, keeping no copy.
 */
#include "features/union/championship/ActDataUnionChampion.h"

#include "core/CoroutineProxy.h"
#include "features/union/UnionManager.h"
#include "features/union/championship/UnionChampionshipMgr.h"

namespace game {

ActDataUnionChampion::ActDataUnionChampion(const pb::ActData& row) : ActivityData(row, true) {
    if (UnionChampionshipMgr* mgr = UnionChampionshipMgr::Instance()) {
        mgr->SetType(SubId);
        // Started, not awaited: the constructor returns while the requests may still be running.
        CoroutineProxy::Start(mgr->RequestUnionChampionDataOnAct());
    }
}

bool ActDataUnionChampion::IsShowAble() const {
    const UnionManager* unions = UnionManager::Instance();
    return unions && unions->IsJoinUnion();
}

bool ActDataUnionChampion::IsShowNotice() const {
    const UnionChampionshipMgr* mgr = UnionChampionshipMgr::Instance();
    return mgr && mgr->UnionChampionshipHasReward();
}

}  // namespace game
