#pragma once
// The rewards some features grant for shares, as the share-reward requests of the client
// ("share/check") describe them, and the names those requests use.
//
// The reward itself stays in its JSON form here: the reward feature, which makes
// RewardData of it, sits above this one (it reads friends), so its readers above build
// the RewardData (RewardData(Json)) from `rewardList`.

#include <cstdint>
#include <optional>
#include <string>

// The records hold JSON; only their readers include this header.
#include <nlohmann/json.hpp>

#include "core/JsonUtils.h"

namespace game {

struct ShareRewardName {
    static constexpr const char* Recruitment = "recruitment";
    static constexpr const char* PassFriend = "passFriend";
};

struct ShareChannel {
    static constexpr const char* Facebook = "fb";
    static constexpr const char* Messager = "message";
};

class ShareRewardConfig {
public:
    std::string typeName;
    int rewardLimit = 0;
    // The reward list in the reward JSON form (an array, empty when absent).
    Json rewardList;
    std::string shareRewardChannel;

    ShareRewardConfig();
    // {"name", "rewardLimit", "rewardList", "channel"}; anything but an object reads
    // nothing.
    explicit ShareRewardConfig(const Json& json);
    // The entries of the reward list that name a property ("type").
    int RewardItemCount() const;
};

class ShareReward {
public:
    int rewardCount = 0;
    std::optional<ShareRewardConfig> shareRewardCfg;

    ShareReward() = default;
    // {"rewardCount", "cfg"}; a "cfg" that is not an object leaves no config.
    explicit ShareReward(const Json& json);

    // The config's reward (an empty list without a config).
    const Json& rewardData() const;
    // A config with a reward of at least one item, and fewer rewards taken than its limit.
    bool CanReward() const;
};

// The invitation rewards of the cash-out event.
class ShareSendRewardConfig {
public:
    ShareSendRewardConfig(int maxRewardTimes, Json reward)
        : MaxRewardTimes(maxRewardTimes), Reward(std::move(reward)) {}
    int MaxRewardTimes = 0;
    Json Reward;
};

}  // namespace game
