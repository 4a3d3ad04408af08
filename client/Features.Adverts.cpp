#include "client/Features.Adverts.h"

#include "engine/GameObject.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/InterstitialAdMgr.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "screens/adverts/AdvertWindowPrefabs.h"

namespace game::features {

void StartAdvertWindowPrefabs(engine::GameObject*) { RegisterAdvertWindowPrefabs(); }
void AddAdvertisingMgr(engine::GameObject* go) { go->AddComponent<AdvertisingMgr>(); }
void AddInterstitialAdMgr(engine::GameObject* go) { go->AddComponent<InterstitialAdMgr>(); }
void AddSceneSubsidyMgr(engine::GameObject* go) { go->AddComponent<SceneSubsidyMgr>(); }

}  // namespace game::features
