#include "client/Features.Social.h"

#include "client/GameGeneralMiniLogicMgr.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/chat/MyChatMgr.h"
#include "features/chat/message/MessageCenterMgr.h"
#include "features/hud/IFriendsWindow.h"
#include "features/hud/ITaskCenter.h"
#include "features/reward/RewardMgr.h"
#include "features/social/FriendMgr.h"
#include "features/social/IPlatformBonusReward.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/SocialShareMgr.h"
#include "features/social/UserCardMgr.h"
#include "features/social/friends/FriendSendEnergyMgr.h"
#include "features/rank/LeaderboardMgr.h"
#include "features/recall/RecallMgr.h"
#include "features/social/trade/IBindAccountPrompt.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "screens/social/BeyondFriendPrefabs.h"
#include "screens/social/FriendHelpPrefabs.h"
#include "screens/social/InvitePrefabs.h"
#include "screens/social/LeaderboardPrefabs.h"
#include "screens/social/ProfilePrefabs.h"
#include "screens/social/RecallPrefabs.h"
#include "screens/social/SocialPrefabs.h"
#include "screens/social/TradePrefabs.h"
#include "screens/social/UIMyFriends.h"
#include "screens/social/UITaskCenter.h"
#include "screens/chat/UIChatPrivate.h"
#include "screens/chat/UIMessageCenter.h"
#include "screens/union/UnionRankWindows.h"
#include "ui/WindowManager.h"

namespace game::features {

namespace {

// The platform bonus shows its reward through the reward feature, which sits above social.
class PlatformBonusReward final : public IPlatformBonusReward {
public:
    void DisplayReward(const pb::CommonRewardData& reward) override {
        RewardMgr::DisplayRewardOf(RewardMgr::GetRewardDisplayInfo(&reward));
    }
};

// The jump helper's friends jump opens the friends window on its first tab.
class FriendsWindow final : public IFriendsWindow {
public:
    engine::Routine ShowFriendsWindow() override { return UIMyFriends::Show(UIMyFriends::ShowType::none, true); }
};

// The trade hub asks the guest bind-account prompt's rule of the mini-logic manager.
class TradeBindPrompt final : public IBindAccountPrompt {
public:
    bool IsNeedShowBindAccount(std::string_view sceneKey, DynamicConfigKeys limitKey) override {
        auto* mgr = GameGeneralMiniLogicMgr::Instance();
        return mgr && mgr->IsNeedShowBindAccount(sceneKey, limitKey);
    }
    void RecordPopBindAccountTimes(std::string_view sceneKey) override {
        if (auto* mgr = GameGeneralMiniLogicMgr::Instance()) mgr->RecordPopBindAccountTimes(sceneKey);
    }
};

// The jump helper's recall and task jumps open the task centre (on its recall tab, or
// with no open parameter).
class TaskCenter final : public ITaskCenter {
public:
    engine::Routine Show(bool recallTab) override {
        if (recallTab) {
            UITaskCenter::TaskCenterOpenParam param;
            param.tabType = UITaskCenter::TabType::Recall;
            co_await UITaskCenter::Show(param);
        } else if (UIManager* ui = UIManager::Instance()) {
            co_await ui->OpenWin(WinID::UITaskCenter);
        }
    }
};

}  // namespace

// ---- start-up ----

void StartSocialPrefabs(engine::GameObject*) { RegisterSocialPrefabs(); }

// The trade windows and the profile cards.
void StartSocialWindowPrefabs(engine::GameObject*) {
    RegisterTradePrefabs();
    RegisterProfilePrefabs();
}

void StartPlatformBonusReward(engine::GameObject*) {
    static PlatformBonusReward display;
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("Features StartPlatformBonusReward", [] { display = {}; });
    if (!Services::Has<IPlatformBonusReward>()) Services::Provide<IPlatformBonusReward>(display, &display);
}

// The leaderboard window and the union ranking windows.
void StartRankPrefabs(engine::GameObject*) {
    RegisterLeaderboardPrefabs();
    RegisterUnionRankPrefabs();
}

void StartMessagePrefabs(engine::GameObject*) { RegisterMessagePrefabs(); }

// The private chat window and the friends window.
void StartChatViewPrefabs(engine::GameObject*) {
    RegisterChatPrefabs();
    RegisterMyFriendsPrefabs();
}

// The task centre and its recall page.
void StartRecallPrefabs(engine::GameObject*) { RegisterRecallPrefabs(); }

// The invite-friends window, the passed-friend popup and the friend help list.
void StartFriendWindowPrefabs(engine::GameObject*) {
    RegisterInviteFriendPrefabs();
    RegisterBeyondFriendPrefabs();
    RegisterFriendHelpPrefabs();
}

// ---- managers ----

void AddFriendSendEnergyMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<FriendSendEnergyMgr>();
    Services::Provide<IFriendsWindow>(std::make_shared<FriendsWindow>(), mgr);
    ProvideMyFriendsWindow(mgr);
}

void AddMyChatMgr(engine::GameObject* go) { go->AddComponent<MyChatMgr>(); }
void AddMessageCenterMgr(engine::GameObject* go) { go->AddComponent<MessageCenterMgr>(); }
void AddFriendMgr(engine::GameObject* go) { go->AddComponent<FriendMgr>(); }
void AddSocialShareMgr(engine::GameObject* go) { go->AddComponent<SocialShareMgr>(); }
void AddLeaderboardMgr(engine::GameObject* go) { go->AddComponent<LeaderboardMgr>(); }

void AddTradeSystemMgr(engine::GameObject* go) {
    auto* hub = go->AddComponent<TradeSystemMgr>();
    Services::Provide<IBindAccountPrompt>(std::make_shared<TradeBindPrompt>(), hub);
}

void AddUserCardMgr(engine::GameObject* go) { go->AddComponent<UserCardMgr>(); }
void AddPlatformSocialMgr(engine::GameObject* go) { go->AddComponent<PlatformSocialMgr>(); }
void AddRecallMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<RecallMgr>();
    Services::Provide<ITaskCenter>(std::make_shared<TaskCenter>(), mgr);
}

}  // namespace game::features
