#pragma once
// A choice of rewards offered by a reward display: the player picks canSelectNum of
// them and the caller's handler claims them with the chosen keys.

#include <any>
#include <functional>
#include <set>
#include <string>

#include "core/JsonUtils.h"
#include "features/reward/RewardData.h"

namespace game {

using RequestOptionalRewardEventHandler =
    std::function<void(const std::set<std::string>& chosenKeys, const std::any& specificParam,
                       std::function<void(const Json& reply)> callback)>;

class OptionalRewardData {
public:
    OptionalRewardData(const Json& json, RequestOptionalRewardEventHandler requestRewardHandler, int selectNum,
                       std::any callbackParam)
        : rewardData(json), onRequestOptionalReward(std::move(requestRewardHandler)), canSelectNum(selectNum),
          specificParam(std::move(callbackParam)) {}

    RewardData rewardData;
    RequestOptionalRewardEventHandler onRequestOptionalReward;
    int canSelectNum = 0;
    std::any specificParam;
};

}  // namespace game
