#include "client/GameStartTask.h"

#include "state/IGuide.h"
#include "state/INavigation.h"
#include "core/Services.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "client/PendingFeatures.h"
#include "client/DeepLinkMgr.h"
#include "features/ads/TrackingAuthorityMgr.h"
#include "features/chat/message/MessageCenterMgr.h"
#include "features/pet/PetMgr.h"
#include "features/social/friends/FriendsAutoPop.h"
#include "features/unlock/FucUnlockMgr.h"
#include "core/UserData.h"

namespace game {

namespace {

bool ContentOn() {
    GameStateMgr* states = GameStateMgr::Instance();
    return states && states->ContentEnabled().Value();
}

// Content on, on the spin page and no forced guide: when a start-up window may come up.
bool AtPlay() { return ContentOn() && Services::Get<INavigation>().IsOnWheelPage()
                                  && !Services::Get<IGuide>().IsGuidingIncludeOptional(); }

}  // namespace

engine::Routine GameStartTask::Run() {
    co_await DeepLinkMgr::Instance().CheckDeepLink();
    if (Global::userData->IsOnNoviceGuide()) co_return;

    GameTask::Create(TrackingAuthorityMgr::PopPreAuthorityWin(InvokeScene::OnLogin), {}, TaskPriority::Default)->Invoke();
    NoticeBoardMgr::AutoShow();
    if (MessageCenterMgr* messages = MessageCenterMgr::Instance()) co_await messages->ShowAuto();
    GameTask::Create(IslandChampionshipMgr::TryPopReward(),
                     [] {
                         const IslandChampionshipMgr* champion = IslandChampionshipMgr::Instance();
                         return AtPlay() && champion && champion->Inited();
                     },
                     TaskPriority::GameStart)
        ->Invoke();
    co_await SimpleActivityMgr::AutoShowBonusPanel();
    if (FucUnlockMgr* unlock = FucUnlockMgr::Instance()) unlock->ActiveGuide();
    co_await BulletinPictureMgr::AutoPopBulletins();
    GameTask::Create([] { SuperGiftBagMgr::TryShow(true); }, &AtPlay, TaskPriority::GameStart)->Invoke();
    FriendsAutoPop::AutoShowFriendsSendEnergy();
    co_await BigPackMgr::AutoShow();
    co_await pet::PetMgr::StartOfflineTask();
    co_await MultiStagePackMgr::AutoShow();
    EarningOnlineMgr::ActiveEntranceGuide();
}

}  // namespace game
