#pragma once
// The order missions' records: one order (`IndentMissionData`: a number of one fruit
// kind, its reward and status) and the current batch (`IndentMissionBatchData`: its
// orders, final reward, batches left, the countdown to the next and the paid skip).
// Statuses are worked out against the manager's fruit stock, handed in as a lookup.
//
// Read first: IndentMissionBatchData::CalculateStatus.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"

namespace game {
class RewardData;
}

namespace game::ordermission {

// The stock of a fruit kind.
using StockOf = std::function<std::int32_t(std::int32_t subKey)>;

class IndentMissionData {
public:
    enum class Status : std::int32_t { Collecting = 0, Reach = 1, Done = 2 };

    // The empty order.
    IndentMissionData();
    IndentMissionData(const Json& json, const StockOf& stock);

    std::int32_t SubKey = 0;
    std::int32_t MissionId = 0;
    std::int32_t NeedNum = 0;
    Status MissionStatus = Status::Collecting;
    std::shared_ptr<RewardData> Reward;

    std::int32_t OwnNum(const StockOf& stock) const { return stock ? stock(SubKey) : 0; }
    std::string StringSchedule(const StockOf& stock) const;
    void RefreshStatus(bool isDone, const StockOf& stock);
    void Finish() { MissionStatus = Status::Done; }
    // Fruit still missing, and what the quick pay asks for them at `unitPrice` each.
    std::int32_t MissingNum(const StockOf& stock) const { return std::max(0, NeedNum - OwnNum(stock)); }
    std::int64_t PayPrice(std::int64_t unitPrice, const StockOf& stock) const { return unitPrice * MissingNum(stock); }
};

class IndentMissionBatchData {
public:
    enum class Status : std::int32_t { Collecting = 0, Reach = 1, Waiting = 2, Done = 3 };

    // The empty batch.
    IndentMissionBatchData();
    // From the "data" object of a list or final-reward reply; `now` in seconds.
    IndentMissionBatchData(const Json& data, const StockOf& stock, std::int64_t now);

    Status BatchStatus = Status::Collecting;
    std::vector<IndentMissionData> ListMission;
    std::shared_ptr<RewardData> Reward;
    std::int32_t RemainNum = 0;
    std::int32_t RefreshPrice = 0;
    std::int64_t _leftTime = 0;
    std::int64_t _backTime = 0;
    std::int64_t CountDownTotal = 0;
    std::int32_t RemainNumRefreshLimit = 0;

    std::int32_t MissionCount() const { return static_cast<std::int32_t>(ListMission.size()); }
    std::int32_t DoneNum() const;
    float FloatMissionSchedule() const;
    std::string StringMissionSchedule() const;
    std::int64_t Countdown(std::int64_t now) const { return _leftTime + _backTime - now; }
    float FloatCountdownSchedule(std::int64_t now) const;
    bool HasAnyReward() const;

    void ParseTime(const Json& data, std::int64_t now);
    void CalculateStatus(std::int64_t now);
    void FinishMission(std::int32_t id, const StockOf& stock);
    void RefreshMissionStatus(std::int32_t subKey, const StockOf& stock);
};

}  // namespace game::ordermission
