/*
 * Registers the advert prefabs and attaches the advert managers to the game object it is handed.
 * The Start functions leave that object unused, since what they register is not a component.
 */
#include "client/Features.Adverts.h"

#include "engine/GameObject.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/AdvertisingLotteryEntrance.h"
#include "features/adverts/EnergyBottlePrefab.h"
#include "features/adverts/InterstitialAdMgr.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "screens/adverts/AdvertWindowPrefabs.h"
#include "screens/adverts/SceneSubsidyEntrancePrefabs.h"

namespace game::features {

void StartAdvertWindowPrefabs(engine::GameObject*) { RegisterAdvertWindowPrefabs(); }
void AddAdvertisingMgr(engine::GameObject* go) { go->AddComponent<AdvertisingMgr>(); }
void AddInterstitialAdMgr(engine::GameObject* go) { go->AddComponent<InterstitialAdMgr>(); }
void AddSceneSubsidyMgr(engine::GameObject* go) { go->AddComponent<SceneSubsidyMgr>(); }

// One entry covers three independent registrations, so the bottle, the lottery entrance and the
// scene-subsidy entrances become available in the same step.
void StartSubsidyEntrancePrefabs(engine::GameObject*) {
    RegisterEnergyBottlePrefab();
    AdvertisingLotteryEntrance::RegisterPrefab();
    RegisterSceneSubsidyEntrancePrefabs();
}

}  // namespace game::features
