/*
 * Start functions here register window prefabs or a service and ignore their argument, which is
 * null at start-up; Add functions attach a manager to the controller and need a real object.
 */
#pragma once
// The feature list's entries of friends, chat, the message centre, sharing, trade and the
// leaderboards.

#include "engine/EngineFwd.h"

namespace game::features {

void StartSocialPrefabs(engine::GameObject* go);
void StartSocialWindowPrefabs(engine::GameObject* go);
// Keeps an IPlatformBonusReward that is already provided and adds its own only when there is none.
void StartPlatformBonusReward(engine::GameObject* go);
void StartRankPrefabs(engine::GameObject* go);
void StartMessagePrefabs(engine::GameObject* go);
void StartChatViewPrefabs(engine::GameObject* go);
void StartRecallPrefabs(engine::GameObject* go);
void StartFriendWindowPrefabs(engine::GameObject* go);
void AddFriendSendEnergyMgr(engine::GameObject* go);
void AddMyChatMgr(engine::GameObject* go);
void AddMessageCenterMgr(engine::GameObject* go);
void AddFriendMgr(engine::GameObject* go);
void AddSocialShareMgr(engine::GameObject* go);
void AddLeaderboardMgr(engine::GameObject* go);
void AddTradeSystemMgr(engine::GameObject* go);
void AddUserCardMgr(engine::GameObject* go);
void AddPlatformSocialMgr(engine::GameObject* go);
// Also provides ITaskCenter, whose Show(true) opens the recall tab.
void AddRecallMgr(engine::GameObject* go);

}  // namespace game::features
