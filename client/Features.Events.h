#pragma once
// The feature list's entries of the timed events: their shared dispatcher, each event's
// manager and window prefabs.

#include "engine/EngineFwd.h"

namespace game::features {

void StartLotteryPrefabs(engine::GameObject* go);
void StartMiningPrefabs(engine::GameObject* go);
void StartCashoutPrefabs(engine::GameObject* go);
void AddEventDispatch(engine::GameObject* go);
void AddHammyLotteryMgr(engine::GameObject* go);

void AddPassMgr(engine::GameObject* go);
void StartSlingshot(engine::GameObject* go);
void AddAngryBirdContextHost(engine::GameObject* go);

void StartDungeonPrefabs(engine::GameObject* go);
void AddDungeonMgr(engine::GameObject* go);
void AddMinecraftMgr(engine::GameObject* go);
void StartPuzzlePrefabs(engine::GameObject* go);
void AddPuzzleMgr(engine::GameObject* go);
void AddPuzzleBoardPeer(engine::GameObject* go);
void StartIndentMissionPrefabs(engine::GameObject* go);
void AddIndentMissionMgr(engine::GameObject* go);
void AddIndentMissionPanelPeer(engine::GameObject* go);

// The cash-out event.
void AddEarningOnlineMgr(engine::GameObject* go);

void StartScratchCardPrefabs(engine::GameObject* go);
void AddScratchCardMgr(engine::GameObject* go);
void StartPassPrefabs(engine::GameObject* go);

// The wish tree and recruitment.
void StartWishTreePrefabs(engine::GameObject* go);
void AddWishTreeMgr(engine::GameObject* go);
void StartRecruitmentPrefabs(engine::GameObject* go);
void AddRecruitmentMgr(engine::GameObject* go);

// Smash eggs.
void AddSmashEggsMgr(engine::GameObject* go);
void StartSmashEggsPrefabs(engine::GameObject* go);

// The treasure hunt.
void StartTreasureHuntPrefabs(engine::GameObject* go);
void AddLunaTreasureHuntMgr(engine::GameObject* go);

}  // namespace game::features
