#pragma once
// The feature list's entries of the island and its slot: reels, building, the island
// scene, the map and passage, attacks and raids, rewards.

#include "engine/EngineFwd.h"

namespace game::features {

void StartTotalIslandConfig(engine::GameObject* go);
void StartSlotPrefabs(engine::GameObject* go);
void StartBuildPrefabs(engine::GameObject* go);
void StartRewardPrefabs(engine::GameObject* go);
void StartRewardPreviewPrefabs(engine::GameObject* go);
void StartWheelPageServices(engine::GameObject* go);
void StartIslandScene(engine::GameObject* go);
void StartAttackPrefabs(engine::GameObject* go);
void StartMapServices(engine::GameObject* go);
void AddSlotMgr(engine::GameObject* go);
void AddWheelButtonMgr(engine::GameObject* go);
void AddBuildMgr(engine::GameObject* go);
void AddFindNewIslandMgr(engine::GameObject* go);
void AddAttackPanels(engine::GameObject* go);
void AddAttackMgr(engine::GameObject* go);
void AddStealController(engine::GameObject* go);
void AddAttackController(engine::GameObject* go);
void AddRewardMgr(engine::GameObject* go);
void AddFriendHelpMgr(engine::GameObject* go);
void AddIslandBuildEffect(engine::GameObject* go);
void AddIslandPushes(engine::GameObject* go);
void AddPlanetUpgradeMgr(engine::GameObject* go);

}  // namespace game::features
