#pragma once
// The feature list's entries of the timed events: their shared dispatcher, each event's
// manager and window prefabs.

namespace engine {
class GameObject;
}

namespace game::features {

void StartLotteryPrefabs(engine::GameObject* go);
void AddEventDispatch(engine::GameObject* go);
void AddHammyLotteryMgr(engine::GameObject* go);

void AddPassMgr(engine::GameObject* go);
void StartSlingshot(engine::GameObject* go);

void StartDungeonPrefabs(engine::GameObject* go);
void AddDungeonMgr(engine::GameObject* go);
void AddMinecraftMgr(engine::GameObject* go);
void AddPuzzleMgr(engine::GameObject* go);
void AddIndentMissionMgr(engine::GameObject* go);

// The cash-out event.
void AddEarningOnlineMgr(engine::GameObject* go);

}  // namespace game::features
