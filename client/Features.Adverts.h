#pragma once
// The feature list's entries of the rewarded and interstitial adverts.

namespace engine {
class GameObject;
}

namespace game::features {

void AddAdvertisingMgr(engine::GameObject* go);
void AddInterstitialAdMgr(engine::GameObject* go);
void AddSceneSubsidyMgr(engine::GameObject* go);
// The energy bottle's and the scene-subsidy entrances' prefabs.
void StartSubsidyEntrancePrefabs(engine::GameObject* go);

}  // namespace game::features
