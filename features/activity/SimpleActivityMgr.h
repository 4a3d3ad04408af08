#pragma once
// The activities that need little more than their record: the daily pack offer and its
// buy counts, the day-change refresh of two notice marks, the once-a-day gift-code window,
// and the lucky boxes (rewards "chestBox" whose sub-key is the box id), whose contents
// the server gives per box (203000).
//
// Read first: RequestLuckyBoxConfig, the daily pack (ActDataDailyPackage), AutoShowBonusPanel.

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "engine/Routine.h"
#include "features/activity/ActivityData.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"

namespace pb {
class ChestBoxInfoRsp;
}

namespace game::activity {

// The record of "dailyPack".
class ActDataDailyPackage : public ActivityData {
public:
    using ActivityData::ActivityData;

    bool HasBuyTimesLimit() const { return MaxBuyTimesLimit > 0; }
    bool IsReachLimitTimes() const { return MaxBuyTimesLimit >= 1 && HasBuyTimes >= MaxBuyTimesLimit; }
    // From the "data" object of "dailyPack/getInfo"; a missing number reads 0.
    void SetupDetailInfo(const Json& json);
    // After a purchase; nothing without a daily limit.
    void IncreaseHasBuyTimes(int times);
    std::int64_t PackageEndTimestamp() const { return _packageEndTimestamp; }

    bool IsShowAble() const override;
    void OnInitData() override;

    int Pid = 0;
    int HasBuyTimes = 0;
    int MaxBuyTimesLimit = 0;
    int ModelID = 0;

private:
    std::int64_t _packageEndTimestamp = 0;
};

// One lucky box.
class LuckyBoxConfig {
public:
    LuckyBoxConfig(int boxId, const pb::ChestBoxInfoRsp& rsp);
    RewardData Reward;
    RewardDetailPtr SpecialReward;
    std::string SpecialRewardTips;
    int BoxId() const { return _boxId; }
    const std::string& BundleName() const { return _bundleName; }

private:
    int _boxId;
    std::string _bundleName;
};

class SimpleActivityMgr : public ComponentSingleton<SimpleActivityMgr> {
public:
    static constexpr std::int32_t ChestBoxCommand = 203000;

    void OnAwake() override;
    void ClearDataAndStatus() override;

    // ---- the daily pack ----
    static engine::Routine RequestDailyPackageDetail(std::shared_ptr<ActDataDailyPackage> data);

    // ---- lucky boxes ----
    engine::Routine RequestLuckyBoxConfig(int boxId);
    // The stored configuration; none when missing or still asked for.
    std::shared_ptr<const LuckyBoxConfig> GetLuckyBoxConfig(int boxId) const;
    bool IsLuckyBoxRequestInFlight(int boxId) const;

    // ---- the gift-code window ----
    // The start-up step: queues the gift-code window once a day (ends at once without a
    // manager).
    static engine::Routine AutoShowBonusPanel();
    bool IsReachIslandLimit() const;
    bool IsNeedShowBonusPanel() const;
    static std::string TodayDateStr();

    void OnNewDays(const std::any& args);
    void OnNewIsland(const std::any& args);
    void OnLuckyBoxRewardConstruct(const RewardDetailData& reward);

private:
    // An entry without a value: a request in flight.
    std::map<int, std::shared_ptr<const LuckyBoxConfig>> _luckyBoxConfigDict;
    int _luckyBoxRequestTimes = 0;
};

}  // namespace game::activity
