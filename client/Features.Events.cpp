#include "client/Features.Events.h"

#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/adverts/IFreeDrawCakes.h"
#include "features/events/common/EventDispatch.h"
#include "features/events/lottery/HammyLotteryMgr.h"
#include "features/events/ordermission/IndentMissionMgr.h"
#include "features/events/puzzle/PuzzleMgr.h"
#include "screens/events/lottery/LotteryPrefabs.h"
#include "screens/events/ordermission/UIIndentMission.h"
#include "screens/events/puzzle/PuzzlePrefabs.h"
#include "screens/events/puzzle/UIPuzzle.h"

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

}  // namespace

void StartLotteryPrefabs(engine::GameObject*) { lottery::RegisterLotteryPrefabs(); }

// Before the events' managers, which register their broadcasts and jumps with it.
void AddEventDispatch(engine::GameObject* go) { go->AddComponent<EventDispatchHost>(); }

void AddHammyLotteryMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<lottery::HammyLotteryMgr>();
    Services::Provide<IFreeDrawCakes>(std::make_shared<FreeDrawCakes>(*mgr), mgr);
}

void StartPuzzlePrefabs(engine::GameObject*) { puzzle::RegisterPuzzlePrefabs(); }

void AddPuzzleMgr(engine::GameObject* go) { go->AddComponent<puzzle::PuzzleMgr>(); }

void AddPuzzleBoardPeer(engine::GameObject* go) { go->AddComponent<puzzle::PuzzleBoardPeer>(); }

void StartIndentMissionPrefabs(engine::GameObject*) { ordermission::RegisterIndentMissionPrefabs(); }

void AddIndentMissionMgr(engine::GameObject* go) { go->AddComponent<ordermission::IndentMissionMgr>(); }

void AddIndentMissionPanelPeer(engine::GameObject* go) { go->AddComponent<ordermission::IndentMissionPanelPeer>(); }

}  // namespace game::features
