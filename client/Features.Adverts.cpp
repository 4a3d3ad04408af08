#include "client/Features.Adverts.h"

#include "engine/GameObject.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/InterstitialAdMgr.h"

namespace game::features {

void AddAdvertisingMgr(engine::GameObject* go) { go->AddComponent<AdvertisingMgr>(); }
void AddInterstitialAdMgr(engine::GameObject* go) { go->AddComponent<InterstitialAdMgr>(); }

}  // namespace game::features
