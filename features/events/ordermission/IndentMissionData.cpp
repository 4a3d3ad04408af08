/*
 * Turns the server's JSON into orders and a batch, and derives their statuses from it. An order
 * compares its need with the stock lookup; the batch combines its remaining count, its countdown
 * and its orders' statuses. Nothing here watches the stock or the clock: after a change the caller
 * must refresh the orders first and then call CalculateStatus, which reads them.
 */
#include "features/events/ordermission/IndentMissionData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "features/reward/RewardData.h"

namespace game::ordermission {

// ---- one order ----

IndentMissionData::IndentMissionData() : Reward(std::make_shared<RewardData>()) {}

IndentMissionData::IndentMissionData(const Json& json, const StockOf& stock)
    : SubKey(JsonUtils::GetInt(json, "subType")),
      MissionId(JsonUtils::GetInt(json, "id")),
      NeedNum(JsonUtils::GetInt(json, "number")),
      Reward(std::make_shared<RewardData>(JsonUtils::GetJson(json, "reward"))) {
    // Only the server's status 2 counts as done; for other values the status comes from the stock.
    // SubKey and NeedNum are already set by the initialisers, which this call needs.
    RefreshStatus(JsonUtils::GetInt(json, "status") == 2, stock);
}

std::string IndentMissionData::StringSchedule(const StockOf& stock) const {
    return std::to_string(OwnNum(stock)) + "/" + std::to_string(NeedNum);
}

// Done is final: later stock changes cannot reopen the order. Reach can fall back to Collecting,
// so with a need of 4, a stock of 4 gives Reach and a drop to 3 gives Collecting.
void IndentMissionData::RefreshStatus(bool isDone, const StockOf& stock) {
    if (MissionStatus == Status::Done) return;
    if (isDone) {
        MissionStatus = Status::Done;
        return;
    }
    MissionStatus = OwnNum(stock) >= NeedNum ? Status::Reach : Status::Collecting;
}

// ---- the batch ----

IndentMissionBatchData::IndentMissionBatchData() : Reward(std::make_shared<RewardData>()) {}

// Delegates to the empty batch first, so the defaults that ParseTime reads are in place.
IndentMissionBatchData::IndentMissionBatchData(const Json& data, const StockOf& stock, std::int64_t now)
    : IndentMissionBatchData() {
    ParseTime(data, now);
    RefreshPrice = JsonUtils::GetInt(data, "price");
    const Json& reward = JsonUtils::GetJson(data, "reward");
    const Json& simple = JsonUtils::GetJson(reward, "simple");
    if (simple.is_array())
        for (const Json& order : simple) ListMission.emplace_back(order, stock);
    Reward = std::make_shared<RewardData>(JsonUtils::GetJson(JsonUtils::GetJson(reward, "final"), "reward"));
    // Must come last, since it reads the remaining count, the countdown and the orders filled in
    // above.
    CalculateStatus(now);
}

// Stores the seconds left together with the moment they were received, so Countdown needs no
// ticking. A cdTime of 600 read at 1000 leaves 600 + 1000 - 1250 = 350 at time 1250. The remaining
// count and the total pass their current values as defaults.
void IndentMissionBatchData::ParseTime(const Json& data, std::int64_t now) {
    RemainNum = JsonUtils::GetInt(data, "remainNum", RemainNum);
    _backTime = now;
    _leftTime = JsonUtils::GetLong(data, "cdTime");
    CountDownTotal = JsonUtils::GetLong(data, "totalTime", CountDownTotal);
    RemainNumRefreshLimit = JsonUtils::GetInt(data, "cdNum");
}

std::int32_t IndentMissionBatchData::DoneNum() const {
    return static_cast<std::int32_t>(std::count_if(ListMission.begin(), ListMission.end(), [](const IndentMissionData& m) {
        return m.MissionStatus == IndentMissionData::Status::Done;
    }));
}

float IndentMissionBatchData::FloatMissionSchedule() const {
    return ListMission.empty() ? 0.0f : static_cast<float>(DoneNum()) / static_cast<float>(MissionCount());
}

std::string IndentMissionBatchData::StringMissionSchedule() const {
    return std::to_string(DoneNum()) + "/" + std::to_string(MissionCount());
}

float IndentMissionBatchData::FloatCountdownSchedule(std::int64_t now) const {
    // A batch without a countdown has nothing left to wait.
    if (CountDownTotal <= 0) return 1.0f;
    // The share of the wait already over: with a total of 3600 and 900 left it is 2700 / 3600 =
    // 0.75.
    return static_cast<float>(CountDownTotal - Countdown(now)) / static_cast<float>(CountDownTotal);
}

bool IndentMissionBatchData::HasAnyReward() const {
    if (BatchStatus == Status::Reach) return true;
    // While the batch waits, orders are not looked at, even ones that have Reach.
    if (BatchStatus == Status::Waiting) return false;
    return std::any_of(ListMission.begin(), ListMission.end(), [](const IndentMissionData& m) {
        return m.MissionStatus == IndentMissionData::Status::Reach;
    });
}

// The order of the tests matters: no batches left wins over a running countdown, and a countdown
// of 1 second or more wins over the orders. Only then do finished orders decide, so 5 of 5 done
// gives Reach and 4 of 5 gives Collecting.
void IndentMissionBatchData::CalculateStatus(std::int64_t now) {
    if (RemainNum == 0)
        BatchStatus = Status::Done;
    else if (Countdown(now) >= 1)
        BatchStatus = Status::Waiting;
    else
        BatchStatus = DoneNum() == MissionCount() ? Status::Reach : Status::Collecting;
}

// Expects the stock to be already reduced by the claim, because other orders of the same kind draw
// on it. If two orders need 3 and 4 and the stock fell from 5 to 2, the first becomes Done and the
// second is Collecting. BatchStatus is left for CalculateStatus.
void IndentMissionBatchData::FinishMission(std::int32_t id, const StockOf& stock) {
    // With an unknown id this stays 0, so no order is finished and at most those of kind 0 are
    // re-evaluated.
    std::int32_t subKey = 0;
    for (const IndentMissionData& mission : ListMission)
        if (mission.MissionId == id) {
            subKey = mission.SubKey;
            break;
        }
    for (IndentMissionData& mission : ListMission) {
        if (mission.SubKey != subKey) continue;
        if (mission.MissionId == id)
            mission.Finish();
        else
            mission.RefreshStatus(false, stock);
    }
}

void IndentMissionBatchData::RefreshMissionStatus(std::int32_t subKey, const StockOf& stock) {
    for (IndentMissionData& mission : ListMission)
        if (mission.SubKey == subKey) mission.RefreshStatus(false, stock);
}

}  // namespace game::ordermission
