/*
 * Reads share rewards from JSON and decides whether another one may be granted. The config part is
 * optional, and without it the reward list reads as empty and nothing can be granted.
 */
#include "features/social/ShareReward.h"

#include <nlohmann/json.hpp>

namespace game {

ShareRewardConfig::ShareRewardConfig() : rewardList(Json::array()) {}

// Delegating to the default constructor first makes rewardList an empty array even when the early
// return is taken.
ShareRewardConfig::ShareRewardConfig(const Json& json) : ShareRewardConfig() {
    if (!json.is_object()) return;
    typeName = JsonUtils::GetString(json, "name");
    rewardLimit = JsonUtils::GetInt(json, "rewardLimit");
    rewardList = JsonUtils::GetArray(json, "rewardList");
    shareRewardChannel = JsonUtils::GetString(json, "channel");
}

int ShareRewardConfig::RewardItemCount() const {
    int count = 0;
    if (rewardList.is_array())
        for (const Json& item : rewardList)
            if (!JsonUtils::GetString(item, "type").empty()) ++count;
    return count;
}

ShareReward::ShareReward(const Json& json) {
    if (!json.is_object()) return;
    rewardCount = JsonUtils::GetInt(json, "rewardCount");
    const Json& cfg = JsonUtils::GetJson(json, "cfg");
    if (cfg.is_object()) shareRewardCfg.emplace(cfg);
}

const Json& ShareReward::rewardData() const {
    // Static, so that the returned reference stays valid; a reference to the config's own list
    // lasts only as long as that config.
    static const Json empty = Json::array();
    return shareRewardCfg ? shareRewardCfg->rewardList : empty;
}

bool ShareReward::CanReward() const {
    // With a limit of 3, counts 0 to 2 pass and 3 does not; a limit of 0 grants nothing.
    return shareRewardCfg && shareRewardCfg->RewardItemCount() > 0 && rewardCount < shareRewardCfg->rewardLimit;
}

}  // namespace game
