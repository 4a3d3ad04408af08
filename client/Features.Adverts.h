#pragma once
// The feature list's entries of the rewarded and interstitial adverts and their windows.

#include "engine/EngineFwd.h"

namespace game::features {

// The stored-offer, advert confirm and advert lottery windows.
void StartAdvertWindowPrefabs(engine::GameObject* go);
void AddAdvertisingMgr(engine::GameObject* go);
void AddInterstitialAdMgr(engine::GameObject* go);
void AddSceneSubsidyMgr(engine::GameObject* go);
// The energy bottle's and the scene-subsidy entrances' prefabs.
void StartSubsidyEntrancePrefabs(engine::GameObject* go);

}  // namespace game::features
