#include "client/Features.Events.h"

#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/adverts/IFreeDrawCakes.h"
#include "features/adverts/IMinecraftExchangeLimit.h"
#include "features/events/common/EventDispatch.h"
#include "features/events/lottery/HammyLotteryMgr.h"
#include "features/events/mining/MinecraftMgr.h"
#include "features/events/mining/MinecraftTradeSource.h"
#include "features/reward/IMinecraftProps.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "screens/events/lottery/LotteryPrefabs.h"
#include "screens/events/mining/MiningPrefabs.h"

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

// The mine's pieces and icons for the property helpers and the union's rows.
class MinecraftProps final : public IMinecraftProps {
public:
    explicit MinecraftProps(mining::MinecraftMgr& mgr) : mgr_(mgr) {}
    bool IsDataBack() override { return mgr_.IsDataBack; }
    engine::Routine Init(std::function<void()> callback) override { return mgr_.Init(std::move(callback)); }
    std::int32_t GetPieceNum(std::int32_t subKey) override { return mgr_.GetPieceNum(subKey); }
    engine::Routine LoadIconAssets() override { return mgr_.LoadIconAssets(); }
    std::shared_ptr<engine::assets::Sprite> GetPropIcon(const std::string& propName) override {
        return mgr_.GetPropIcon(propName);
    }
    std::shared_ptr<engine::assets::Sprite> GetPieceIcon(std::int32_t subKey) override { return mgr_.GetPieceIcon(subKey); }
    std::int32_t CacheDigCount() override { return mgr_.CacheDigCount(); }

private:
    mining::MinecraftMgr& mgr_;
};

// The exchange limit the "minecraftRewardLimit" subsidy raises.
class MinecraftExchangeLimit final : public IMinecraftExchangeLimit {
public:
    explicit MinecraftExchangeLimit(mining::MinecraftMgr& mgr) : mgr_(mgr) {}
    std::int32_t MaxExchangeGiftCount() override { return mgr_.exchangeData.MaxExchangeGiftCount; }
    void SetMaxExchangeCount(std::int32_t max) override { mgr_.exchangeData.SetMaxExchangeCount(max); }

private:
    mining::MinecraftMgr& mgr_;
};

}  // namespace

void StartLotteryPrefabs(engine::GameObject*) { lottery::RegisterLotteryPrefabs(); }
void StartMiningPrefabs(engine::GameObject*) { mining::RegisterMiningPrefabs(); }

// Before the events' managers, which register their broadcasts and jumps with it.
void AddEventDispatch(engine::GameObject* go) { go->AddComponent<EventDispatchHost>(); }

void AddHammyLotteryMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<lottery::HammyLotteryMgr>();
    Services::Provide<IFreeDrawCakes>(std::make_shared<FreeDrawCakes>(*mgr), mgr);
}

void AddMinecraftMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<mining::MinecraftMgr>();
    Services::Provide<IMinecraftProps>(std::make_shared<MinecraftProps>(*mgr), mgr);
    Services::Provide<IMinecraftExchangeLimit>(std::make_shared<MinecraftExchangeLimit>(*mgr), mgr);
    TradeSystemMgr::RegisterSource(TradeSource::Minecraft, std::make_shared<mining::MinecraftTradeSource>(*mgr), mgr);
}

}  // namespace game::features
