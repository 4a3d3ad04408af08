#include "client/Features.Events.h"

#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/adverts/IFreeDrawCakes.h"
#include "features/events/common/EventDispatch.h"
#include "features/events/lottery/HammyLotteryMgr.h"
#include "features/events/slingshot/AngryBirdContext.h"
#include "screens/events/lottery/LotteryPrefabs.h"
#include "screens/events/slingshot/SlingshotWindows.h"
#include "client/ClientPeers.h"
#include "screens/adverts/ISlingshotGuide.h"

namespace game::features {

namespace {

// The free-draw subsidy's cakes join the board's count.
class FreeDrawCakes final : public IFreeDrawCakes {
public:
    explicit FreeDrawCakes(lottery::HammyLotteryMgr& mgr) : mgr_(mgr) {}
    std::int32_t CakeNum() override { return mgr_.CakeNum(); }
    void UpdateCakeNum(std::int32_t num) override { mgr_.UpdateCakeNum(num); }

private:
    lottery::HammyLotteryMgr& mgr_;
};

// The slingshot game: started by the game controller's first loading phase; the
// scene-subsidy entrances ask whether it still guides.
class SlingshotPeer final : public ISlingshot, public ISlingshotGuide {
public:
    void Initialize() override { slingshot::AngryBirdContext::Instance()->Initialize(); }
    bool NeedGuidePlay() override {
        return slingshot::AngryBirdContext::HasInstance() && slingshot::AngryBirdContext::Instance()->Data.NeedGuidePlay();
    }
};

}  // namespace

void StartLotteryPrefabs(engine::GameObject*) { lottery::RegisterLotteryPrefabs(); }

// Before the events' managers, which register their broadcasts and jumps with it.
void AddEventDispatch(engine::GameObject* go) { go->AddComponent<EventDispatchHost>(); }

void AddHammyLotteryMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<lottery::HammyLotteryMgr>();
    Services::Provide<IFreeDrawCakes>(std::make_shared<FreeDrawCakes>(*mgr), mgr);
}

void StartSlingshot(engine::GameObject*) {
    static const int owner = 0;
    slingshot::RegisterSlingshotPrefabs();
    auto peer = std::make_shared<SlingshotPeer>();
    Services::Provide<ISlingshot>(peer, &owner);
    Services::Provide<ISlingshotGuide>(peer, &owner);
}

void AddAngryBirdContextHost(engine::GameObject* go) { go->AddComponent<slingshot::AngryBirdContextHost>(); }

}  // namespace game::features
