#pragma once
// The wheel event's records: the event itself ("wheelEvent": its level ladder, rules,
// points and the current level's values) and its limited-time companion
// ("WheelLimitedTime": one extra reward per level). The points the client adds between
// detail replies are a prediction; the next detail reply replaces them.
//
// Read first: ActDataWheelEvent::SetupLevelInfo, GetIncrementForEventType.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ConfigCenterMgr.h"
#include "features/activity/ActivityData.h"
#include "features/activity/wheel/WheelEventScoreItemConfig.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"

namespace pb {
class WheelEventDetailRpcRsp;
}

namespace game::activity {

// The event's sub ids.
struct WheelEventId {
    static constexpr std::int32_t STEAL = 1;
    static constexpr std::int32_t ATTACK_ANY = 4;
    static constexpr std::int32_t SCORE = 5;
    static constexpr std::int32_t ATTACK_DESTINY = 6;
    static constexpr std::int32_t STEAL_DESTINY = 7;
    static constexpr std::int32_t ATTACK_PET = 8;
    static constexpr std::int32_t STEAL_PET = 9;
    static constexpr std::int32_t NEWBIE_ATTACK = 101;

    static bool IsScoreType(std::int32_t eventId);
    // The slot result whose icon stands for a count variant; empty for the others.
    static std::string MapEventIdToWheelItemType(std::int32_t eventId);
};

struct WheelEventLevelConfig {
    std::int32_t TargetValue = 0;
    std::int32_t TotalTargetValueInList = 0;
    std::shared_ptr<RewardData> Reward;
};

class ActDataWheelEvent : public ActivityData {
public:
    explicit ActDataWheelEvent(const pb::ActData& row);

    bool IsShowAble() const override;
    bool IsShowNotice() const override;
    void OnInitData() override;
    engine::Routine RequestDetail() override;

    // ---- the server's and the tables' data ----
    void RefreshData(const pb::WheelEventDetailRpcRsp& rsp);
    // Each ignores a table of another container type.
    void SetupBaseConfig(const ConfigCenterMgr::Table& table);
    void SetupLevelConfig(const ConfigCenterMgr::Table& table);
    void SetupScoreConfig(const ConfigCenterMgr::Table& table);
    void SetupLevelInfo();
    void IncreaseTotalGainedValue(std::int32_t increment);

    // ---- queries ----
    bool IsScoreType() const { return WheelEventId::IsScoreType(SubId); }
    float CurrentLevelProgress() const;
    bool IsCompleteAllLevel() const { return _isCompleteAllLevel; }
    void SetIsCompleteAllLevel(bool complete);
    std::int32_t GetIncrementForEventType(const std::string& eventType) const;
    std::int32_t GetScoreConfigForEventType(const std::string& eventType) const;
    std::vector<const WheelEventScoreItemConfig*> GetScoreConfigList() const;
    const ScoreConfigDict& ScoreConfig() const { return _scoreConfigDict; }
    const std::vector<WheelEventLevelConfig>& LevelConfigList() const { return _levelConfigList; }
    RewardDetailPtr GetMaxShowReward() const;
    RewardDetailPtr GetRewardWithIslandCoefficient(const WheelEventLevelConfig& config) const;
    bool IsScoreConfigOnline(BehaviorType scoreID) const;

    std::string ConfigID;
    std::int32_t TotalGainedValue = 0;
    std::string ScoreIconURL;
    RewardDetailPtr CurrentShowReward;
    std::int32_t CurrentLevel = 0;
    std::int32_t CurrentLevelGainedValue = 0;
    std::int32_t CurrentLevelTargetValue = 0;
    bool IsEnableLimitActivity = false;
    RewardDetailPtr CurrentLevelLimitedReward;

private:
    void SetLevelValues(std::size_t index, bool complete);

    std::vector<WheelEventLevelConfig> _levelConfigList;
    ScoreConfigDict _scoreConfigDict;
    bool _isCompleteAllLevel = false;
};

class ActDataWheelEventLimited : public ActivityData {
public:
    using ActivityData::ActivityData;

    bool IsShowAble() const override;
    void OnInitData() override;
    void SetupConfig(const ConfigCenterMgr::Table& table);
    // The level's reward scaled by the island; none without one.
    RewardDetailPtr GetRewardData(std::int32_t wheelEventLevel) const;

private:
    std::map<std::int32_t, RewardDetailPtr> _configDict;
};

}  // namespace game::activity
