#pragma once
// The feature list's entries of the timed events: their shared dispatcher, each event's
// manager and window prefabs.

namespace engine {
class GameObject;
}

namespace game::features {

void StartLotteryPrefabs(engine::GameObject* go);
void StartCashoutPrefabs(engine::GameObject* go);
void AddEventDispatch(engine::GameObject* go);
void AddHammyLotteryMgr(engine::GameObject* go);

// The cash-out event.
void AddEarningOnlineMgr(engine::GameObject* go);

}  // namespace game::features
