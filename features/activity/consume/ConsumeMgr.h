#pragma once
// The spend-and-draw activity ("happy"): its detail ("action/detail/"), draws of one or
// ten ("happy/lottery") and the cumulation rewards at draw-count thresholds
// ("action/reward/"). The server resolves every draw and keeps the counts; the client
// adds a draw's count and marks at once, and the next detail replaces them. A plain
// singleton: its data lives for the whole process.
//
// Read first: ReadDetail, RequestLottery, IsAchieve.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "core/Owner.h"
#include "core/PlainSingleton.h"
#include "engine/Routine.h"
#include "features/activity/ActivityData.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"

namespace pb {
enum LoginType : int;
}  // namespace pb

namespace game::activity {

// One threshold: the draws it needs and its reward.
class ConsumeCumulationReward {
public:
    ConsumeCumulationReward() = default;
    ConsumeCumulationReward(std::int32_t times, std::shared_ptr<RewardData> rewards)
        : CumulationTimes(times), Rewards(std::move(rewards)) {}
    std::int32_t CumulationTimes = 0;
    std::shared_ptr<RewardData> Rewards = std::make_shared<RewardData>();
};

class ConsumeMgr : public PlainSingleton<ConsumeMgr> {
public:
    static constexpr const char* LogTag = "ConsumeMgr";
    static constexpr const char* DetailPath = "action/detail/";
    static constexpr const char* LotteryPath = "happy/lottery";
    static constexpr const char* RewardPath = "action/reward/";
    static constexpr int MaskBits = 32;

    using LotteryCallback = std::function<void(RewardDisplayInfoPtr rewardInfo, std::vector<bool> rareList)>;

    // ---- requests ----
    engine::Routine RequestData();
    // Draws `times` (1 or 10); the callback gets the reward and one rare flag per item,
    // or (null, empty) on failure.
    engine::Routine RequestLottery(std::int32_t times, LotteryCallback callBack);
    // Claims the 1-based threshold `index`.
    engine::Routine RequestCumulationRewards(std::int32_t index, std::function<void(bool)> callBack);
    // After a draw or a claim whose reply was lost: the player's state and the detail; the
    // windows refresh as after a claim.
    engine::Routine ReadBack();

    // ---- the detail ----
    void ReadDetail(const Json& reply);
    bool IsDataBack() const { return _isDataBack; }
    const std::string& ActivityDate() const { return _activityDate; }
    std::int32_t CumulationTimes() const { return _cumulationTimes; }
    std::int32_t GetConsumePrice(std::int32_t times) const;
    int RareRewardsCount() const { return _rareRewards ? _rareRewards->RewardCount() : 0; }
    RewardDetailPtr GetRareReward(int index) const;
    int CumulationRewardsCount() const { return static_cast<int>(_cumulationRewards.size()); }
    const ConsumeCumulationReward& GetCumulationReward(int index) const;
    bool IsAchieve(int index) const;
    bool IsClaimed(int index) const;
    bool CanClaimCumulation() const;
    bool HasLottery1() const { return (_weeklyAchievementBit & 1) != 0; }
    bool HasLottery10() const { return (_weeklyAchievementBit & 2) != 0; }
    bool HasGotPowPic() const { return (_weeklyAchievementBit & 4) != 0; }

private:
    bool _isDataBack = false;
    std::string _activityDate;
    std::map<std::int32_t, std::int32_t> _consumePrice;
    std::shared_ptr<RewardData> _rareRewards = std::make_shared<RewardData>();
    std::vector<ConsumeCumulationReward> _cumulationRewards;
    std::int32_t _cumulationTimes = 0;
    std::uint32_t _weeklyAchievementBit = 0;
    std::uint32_t _claimedBit = 0;
    OwnerToken _owner{this};  // last: its listeners go before the members they use
};

// The activity record of "happy": its initialisation asks for the detail.
class ActDataConsume : public ActivityData {
public:
    static constexpr std::int32_t ReportModule = 62;  // Happy
    static constexpr std::int32_t ClickModule = 95;   // Consume

    explicit ActDataConsume(const pb::ActData& row);
    void OnInitData() override;

    static void RegisterKind(Owner owner);
};

}  // namespace game::activity
