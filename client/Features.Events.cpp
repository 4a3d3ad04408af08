#include "client/Features.Events.h"

#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/adverts/IFreeDrawCakes.h"
#include "features/events/common/EventDispatch.h"
#include "features/events/lottery/HammyLotteryMgr.h"
#include "features/attack/IRecruitEarnings.h"
#include "features/events/recruitment/RecruitmentMgr.h"
#include "features/events/wishtree/WishTreeMgr.h"
#include "screens/events/lottery/LotteryPrefabs.h"
#include "screens/events/recruitment/RecruitmentPrefabs.h"
#include "screens/events/wishtree/WishTreePrefabs.h"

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

// The attack result's recruit earnings.
class RecruitEarnings final : public IRecruitEarnings {
public:
    explicit RecruitEarnings(recruitment::RecruitmentMgr& mgr) : mgr_(mgr) {}
    engine::Routine ParaseEarnings(std::shared_ptr<const Json> json, float showTime) override {
        return mgr_.ParaseEarnings(std::move(json), showTime);
    }

private:
    recruitment::RecruitmentMgr& mgr_;
};

}  // namespace

void StartLotteryPrefabs(engine::GameObject*) { lottery::RegisterLotteryPrefabs(); }

// Before the events' managers, which register their broadcasts and jumps with it.
void AddEventDispatch(engine::GameObject* go) { go->AddComponent<EventDispatchHost>(); }

void AddHammyLotteryMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<lottery::HammyLotteryMgr>();
    Services::Provide<IFreeDrawCakes>(std::make_shared<FreeDrawCakes>(*mgr), mgr);
}

// ---- wish tree and recruitment ----

void StartWishTreePrefabs(engine::GameObject*) { wishtree::RegisterWishTreePrefabs(); }

void AddWishTreeMgr(engine::GameObject* go) { go->AddComponent<wishtree::WishTreeMgr>(); }

void StartRecruitmentPrefabs(engine::GameObject*) { recruitment::RegisterRecruitmentPrefabs(); }

void AddRecruitmentMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<recruitment::RecruitmentMgr>();
    Services::Provide<IRecruitEarnings>(std::make_shared<RecruitEarnings>(*mgr), mgr);
}

}  // namespace game::features
