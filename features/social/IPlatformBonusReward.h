#pragma once
// How the platform bonus shows what the server granted: the reward feature's display,
// which sits above this feature (it reads friends), handed in by the start-up. Unprovided,
// nothing is shown.

#include <string_view>

namespace pb {
class CommonRewardData;
}

namespace game {

class IPlatformBonusReward {
public:
    static constexpr std::string_view ServiceName = "IPlatformBonusReward";
    static IPlatformBonusReward& Null();
    virtual ~IPlatformBonusReward() = default;

    // RewardMgr.DisplayRewardOf for the reply's reward; IRewardDisplay tells when it ends.
    virtual void DisplayReward(const pb::CommonRewardData& reward) = 0;
};

}  // namespace game
