#pragma once
// The feature list's entries of the activity centre, its events and the card collection.

#include "engine/EngineFwd.h"

namespace game::features {

void StartActivityPrefabs(engine::GameObject* go);
void StartWheelEventPrefabs(engine::GameObject* go);
void StartChampionshipPrefabs(engine::GameObject* go);
void StartConsumePrefabs(engine::GameObject* go);
void StartCardPrefabs(engine::GameObject* go);
void AddActivityCenterMgr(engine::GameObject* go);
void AddInviteMgr(engine::GameObject* go);
void AddGuardCardMgr(engine::GameObject* go);
void AddIslandChampionshipMgr(engine::GameObject* go);
void AddNoticeBoardMgr(engine::GameObject* go);
void AddSimpleActivityMgr(engine::GameObject* go);
void AddBulletinPictureMgr(engine::GameObject* go);
void AddWheelEventMgr(engine::GameObject* go);
void AddLimitCardBoxMgr(engine::GameObject* go);

}  // namespace game::features
