/*
 * Answers the staged packs' questions about other managers and copes with each being absent:
 * without a catalogue its data counts as not arrived, whereas a missing reward manager or activity
 * centre counts as ready, so that waiting on it can't block a pack.
 */
#include "features/shop/StagedPacks.h"

#include "assets/TopTip.h"
#include "core/Language.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/reward/RewardMgr.h"
#include "features/shop/ProductMgr.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/TaskManager.h"

namespace game::staged {

ShopListItemPtr CatalogueItem(int pid) {
    ProductMgr* catalogue = ProductMgr::Instance();
    return catalogue ? catalogue->GetItemByPid(pid) : nullptr;
}

bool CatalogueBack() {
    ProductMgr* catalogue = ProductMgr::Instance();
    return catalogue && catalogue->IsDataBack();
}

void Tip(const char* key) { TopTip::ShowTopTip(Language::GetText(key), 2); }

bool NoRewardShowing() {
    RewardMgr* rewards = RewardMgr::Instance();
    return !rewards || !rewards->IsDisplayingReward();
}

bool ActivityListBack() {
    auto* centre = activity::ActivityCenterMgr::Instance();
    return !centre || centre->IsDataBack();
}

// The greeting may run after the caller has returned, so whatever enter captures must still be
// valid then. A missing GameStateMgr doesn't hold it back, but the camera condition still applies.
void QueueGreeting(std::function<void()> enter, const char* name) {
    auto task = GameTask::Create(std::move(enter),
                                 [] {
                                     GameStateMgr* states = GameStateMgr::Instance();
                                     return TaskPredicate::CameraAtPlay() &&
                                            (!states || states->ContentEnabled().Value());
                                 },
                                 TaskPriority::GameStart);
    if (!task) return;
    task->SetTaskName(name);
    task->Invoke();
}

}  // namespace game::staged
