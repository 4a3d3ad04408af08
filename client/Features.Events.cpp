#include "client/Features.Events.h"

#include "client/ClientPeers.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/adverts/IFreeDrawCakes.h"
#include "features/events/common/EventDispatch.h"
#include "features/events/lottery/HammyLotteryMgr.h"
#include "features/events/cashout/EarningOnlineMgr.h"
#include "features/reward/IRedCoins.h"
#include "screens/events/lottery/LotteryPrefabs.h"
#include "screens/events/cashout/CashoutPrefabs.h"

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

// The cash-out event: the start-up's entrance guide, and the red coins, money and fly
// target of the property texts and the fly effect.
class EarningOnlinePeers final : public IEarningOnline, public IRedCoins {
public:
    explicit EarningOnlinePeers(cashout::EarningOnlineMgr& mgr) : mgr_(mgr) {}
    void ActiveEntranceGuide() override { mgr_.ActiveEntranceGuide(); }
    std::int64_t THBNum() override { return cashout::EarningOnlineMgr::THBNum(); }
    std::string FormatCurrency(std::int64_t num) override { return mgr_.FormatCurrency(num); }
    engine::Transform* GetCurEffectTarget() override { return mgr_.GetCurEffectTarget(); }

private:
    cashout::EarningOnlineMgr& mgr_;
};

}  // namespace

void StartLotteryPrefabs(engine::GameObject*) { lottery::RegisterLotteryPrefabs(); }

void StartCashoutPrefabs(engine::GameObject*) { cashout::RegisterCashoutPrefabs(); }

// Before the events' managers, which register their broadcasts and jumps with it.
void AddEventDispatch(engine::GameObject* go) { go->AddComponent<EventDispatchHost>(); }

void AddHammyLotteryMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<lottery::HammyLotteryMgr>();
    Services::Provide<IFreeDrawCakes>(std::make_shared<FreeDrawCakes>(*mgr), mgr);
}

void AddEarningOnlineMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<cashout::EarningOnlineMgr>();
    auto peers = std::make_shared<EarningOnlinePeers>(*mgr);
    Services::Provide<IEarningOnline>(peers, mgr);
    Services::Provide<IRedCoins>(peers, mgr);
}

}  // namespace game::features
