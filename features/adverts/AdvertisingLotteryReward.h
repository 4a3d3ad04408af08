#pragma once
// The prize the server drew for a watched lottery advert, on its way to the lottery
// window, which moves its focus there before showing the reward.

#include <cstdint>
#include <memory>

namespace game {

class RewardDisplayInfo;

class AdvertisingLotteryReward {
public:
    AdvertisingLotteryReward(std::int32_t rewardIndex, std::shared_ptr<RewardDisplayInfo> rewardInfo)
        : RewardIndex(rewardIndex), RewardInfo(std::move(rewardInfo)) {}

    std::int32_t RewardIndex = 0;  // 0-based, in the order of the lottery's prize list
    std::shared_ptr<RewardDisplayInfo> RewardInfo;
};

}  // namespace game
