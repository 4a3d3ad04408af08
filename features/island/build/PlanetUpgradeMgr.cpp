/*
 * Runs the planet-upgrade offer over two server calls. A good check stores the range, the time
 * left and the reward list, and when the server counts something to claim it goes straight on to
 * the claim; the claimed goods are then queued as a task that opens the reward panel. Time and
 * range queries work on the last good check, so their answers mean little before one has arrived.
 */
#include "features/island/build/PlanetUpgradeMgr.h"

#include <cmath>
#include <utility>

#include "assets/IActivity.h"
#include "assets/TopTip.h"
#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "core/IslandData.h"
#include "core/Language.h"
#include "core/Services.h"
#include "engine/Time.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::island {

namespace {

double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }
int IslandId() { return Global::islandData ? Global::islandData->islandId : 0; }

}  // namespace

void PlanetUpgradeMgr::OnAwake() {
    ReadBacks::Register({"cmd 306502"}, this, [this] { return ReadBackRoutine(); });
}

// A claim whose reply was lost: the check tells what is still to claim (and claims it,
// as after any check), the game data the coins the claim may have paid.
engine::Routine PlanetUpgradeMgr::ReadBackRoutine() {
    // The manager can be destroyed while the check is awaited, so this guarded reference is tested
    // before going on to the refresh.
    engine::Ref<PlanetUpgradeMgr> self(this);
    co_await StartRoutine(Check({}));
    if (!self) co_return;
    co_await Services::Get<IGameRefresh>().UpdateGame();
}

void PlanetUpgradeMgr::RequestData(std::function<void(bool)> callBack) { StartRoutine(Check(std::move(callBack))); }

engine::Routine PlanetUpgradeMgr::Check(std::function<void(bool)> callBack) {
    pb::PlanetUpgradeCheckReq req;
    auto operation = HTTP::Call<pb::CMD_ACTION_PLANET_UPGRADE_CHECK_REQ>(req, true);
    co_await operation;
    const auto* rsp = operation.Reply();
    // A missing reply, a missing head and a non-zero code end alike: the values of an earlier good
    // check stay in force.
    if (!rsp || !rsp->has_head() || rsp->head().code() != 0) {
        if (callBack) callBack(false);
        co_return;
    }
    _isRequestBack = true;
    // Taken together with the remaining time below, as LeftTime subtracts what has passed since
    // this moment.
    _backTime = Now();
    _minPlanet = rsp->cfg().minplanet();
    _maxPlanet = rsp->cfg().maxplanet();
    _remainTime = rsp->remaintime();
    _reward = std::make_shared<RewardData>(&rsp->rewardlist());
    if (rsp->count() > 0) {
        RequestReward([this](std::shared_ptr<RewardDisplayInfo> info) { ShowUpgradeRewardWithTask(std::move(info)); });
    }
    if (callBack) callBack(true);
}

void PlanetUpgradeMgr::RequestReward(RewardCallback resultCallback) {
    if (!Services::Get<IActivity>().IsActivityShow(ActivityId, false)) {
        if (resultCallback) resultCallback(nullptr);
        return;
    }
    StartRoutine(Claim(std::move(resultCallback)));
}

engine::Routine PlanetUpgradeMgr::Claim(RewardCallback resultCallback) {
    ++_claimsSent;
    pb::PlanetUpgradeRewardReq req;
    auto operation = HTTP::Call<pb::CMD_ACTION_PLANET_UPGRADE_REWARD_REQ>(req, true);
    co_await operation;
    const auto* rsp = operation.Reply();
    if (!rsp || !rsp->has_head() || rsp->head().code() != 0) {
        if (resultCallback) resultCallback(nullptr);
        co_return;
    }
    // The next reward replaces the claimed one before the callback runs, so a callback that reads
    // Reward() already sees the next.
    _reward = std::make_shared<RewardData>(&rsp->nextreward());
    if (resultCallback) resultCallback(RewardDisplayInfo::Make(&rsp->data()));
}

void PlanetUpgradeMgr::ShowUpgradeRewardWithTask(std::shared_ptr<RewardDisplayInfo> rewardInfo) {
    // The condition holds the task back until the game state manager exists and its content is
    // enabled.
    auto task = GameTask::Create(
        [this, rewardInfo] { CoroutineProxy::Start(DisplayReward(rewardInfo, {})); },
        [] { return GameStateMgr::Instance() && GameStateMgr::Instance()->ContentEnabled().Value(); },
        TaskPriority::PlanetUpgrade);
    task->SetTaskName("PlanetUpgradeReward");
    task->Invoke();
}

engine::Routine PlanetUpgradeMgr::DisplayReward(std::shared_ptr<RewardDisplayInfo> rewardInfo,
                                                WinCloseCallback<> onClose) {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(WindowIds::UIRushIslandRewardPanel, std::move(onClose), std::move(rewardInfo));
}

std::int64_t PlanetUpgradeMgr::LeftTime() const {
    // Only whole seconds count: with 10 left at the check and 3.7 elapsed the result is 7. It goes
    // below zero once the time has run out.
    const auto elapsed = static_cast<std::int64_t>(std::floor(Now() - _backTime));
    return _remainTime - elapsed;
}

bool PlanetUpgradeMgr::IslandLegal() const {
    const int id = IslandId();
    return _minPlanet <= id && id <= _maxPlanet;
}

void PlanetUpgradeMgr::ShowIllegalTip() const {
    const int id = IslandId();
    // Both bounds belong to the range: with 5 to 9, island 4 takes limit0, island 10 takes limit1,
    // and islands 5 to 9 show no tip.
    const char* key = id < _minPlanet ? "UI.PlanetUpgrade.limit0" : id > _maxPlanet ? "UI.PlanetUpgrade.limit1" : nullptr;
    if (key) TopTip::ShowTopTip(Language::GetText(key), 2.0f);
}

bool PlanetUpgradeMgr::HasReward() const { return _reward && !_reward->DetailRwardList.empty(); }

}  // namespace game::island
