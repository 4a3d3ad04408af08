#include "client/Features.Adverts.h"

#include "engine/GameObject.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/InterstitialAdMgr.h"
#include "features/adverts/SceneSubsidyMgr.h"

namespace game::features {

void AddAdvertisingMgr(engine::GameObject* go) { go->AddComponent<AdvertisingMgr>(); }
void AddInterstitialAdMgr(engine::GameObject* go) { go->AddComponent<InterstitialAdMgr>(); }
void AddSceneSubsidyMgr(engine::GameObject* go) { go->AddComponent<SceneSubsidyMgr>(); }

}  // namespace game::features
