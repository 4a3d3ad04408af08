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

// The wish tree and recruitment.
void StartWishTreePrefabs(engine::GameObject* go);
void AddWishTreeMgr(engine::GameObject* go);
void StartRecruitmentPrefabs(engine::GameObject* go);
void AddRecruitmentMgr(engine::GameObject* go);

}  // namespace game::features
