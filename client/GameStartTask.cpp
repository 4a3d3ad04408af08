/*
 * Runs the greetings of one game start as a single coroutine. A co_await step holds back
 * everything after it until it finishes, while a step that creates and invokes a GameTask hands
 * the work over and moves on. The conditions for such tasks are passed as functions, not as
 * results, so they can be evaluated after the sequence has gone further.
 */
#include "client/GameStartTask.h"

#include "state/IGuide.h"
#include "state/INavigation.h"
#include "core/Services.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "client/ClientPeers.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/BulletinPictureMgr.h"
#include "features/activity/championship/IslandChampionshipMgr.h"
#include "features/activity/NoticeBoardMgr.h"
#include "features/activity/SimpleActivityMgr.h"
#include "client/DeepLinkMgr.h"
#include "features/ads/TrackingAuthorityMgr.h"
#include "features/chat/message/MessageCenterMgr.h"
#include "features/pet/PetMgr.h"
#include "features/shop/ProductMgr.h"
#include "features/social/friends/FriendsAutoPop.h"
#include "features/unlock/FucUnlockMgr.h"
#include "core/UserData.h"

namespace game {

namespace {

bool ContentOn() {
    GameStateMgr* states = GameStateMgr::Instance();
    // A manager that does not exist counts as not ready, here and in the two data checks below, so
    // a condition asked too early gives false.
    return states && states->ContentEnabled().Value();
}

// ContentOn goes first, so the navigation service is asked only when the content is on.
bool AtPlay() { return ContentOn() && Services::Get<INavigation>().IsOnWheelPage(); }

// An optional guide gives way to a greeting; only a forced one holds it back.
bool NoGuide() { return !Services::Get<IGuide>().IsGuideing(); }

bool ActivityDataBack() {
    const activity::ActivityCenterMgr* activities = activity::ActivityCenterMgr::Instance();
    return activities && activities->IsDataBack();
}

bool CatalogueBack() {
    const ProductMgr* products = ProductMgr::Instance();
    return products && products->IsDataBack();
}

}  // namespace

bool GameStartTask::ChampionshipRewardReady() {
    const activity::IslandChampionshipMgr* champion = activity::IslandChampionshipMgr::Instance();
    return AtPlay() && NoGuide() && ActivityDataBack() && champion && champion->Inited();
}

// The bag's offer needs its activity and its prices: without them it is used up unseen.
// A guide does not hold it back here: the task queue waits out forced guides itself.
bool GameStartTask::SuperGiftBagReady() { return AtPlay() && ActivityDataBack() && CatalogueBack(); }

engine::Routine GameStartTask::Run() {
    co_await DeepLinkMgr::Instance().CheckDeepLink();
    // The launch link is handled for novices too; only the greetings are skipped. Global::userData
    // is dereferenced here, so it must be set by the time the link check ends.
    if (Global::userData->IsOnNoviceGuide()) co_return;

    GameTask::Create(TrackingAuthorityMgr::PopPreAuthorityWin(InvokeScene::OnLogin), {}, TaskPriority::Default)->Invoke();
    activity::NoticeBoardMgr::AutoShow();
    if (MessageCenterMgr* messages = MessageCenterMgr::Instance()) co_await messages->ShowAuto();
    // TryPopReward() is called right here to build the task, whereas ChampionshipRewardReady is
    // only handed over.
    GameTask::Create(activity::IslandChampionshipMgr::TryPopReward(), &ChampionshipRewardReady, TaskPriority::GameStart)
        ->Invoke();
    co_await activity::SimpleActivityMgr::AutoShowBonusPanel();
    if (FucUnlockMgr* unlock = FucUnlockMgr::Instance()) unlock->ActiveGuide();
    co_await activity::BulletinPictureMgr::AutoPopBulletins();
    // The lambda puts off the service lookup and the call until the task runs.
    GameTask::Create([] { Services::Get<IGiftBags>().TryShowSuperGiftBag(true); }, &SuperGiftBagReady,
                     TaskPriority::GameStart)
        ->Invoke();
    FriendsAutoPop::AutoShowFriendsSendEnergy();
    co_await Services::Get<IStartupPacks>().AutoShowBigPack();
    co_await pet::PetMgr::StartOfflineTask();
    co_await Services::Get<IStartupPacks>().AutoShowMultiStagePack();
    Services::Get<IEarningOnline>().ActiveEntranceGuide();
}

}  // namespace game
