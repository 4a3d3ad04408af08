#pragma once
// One compensation the server offers: its id, and the reward its detail request fills
// in (empty until then).

#include <string>
#include <utility>

#include "core/JsonUtils.h"
#include "features/reward/RewardData.h"

namespace game {

class CompensationInfo {
public:
    explicit CompensationInfo(std::string type) : Type(std::move(type)) {}

    // The detail reply's data: an object whose "reward" lists the entries.
    void SetupReward(const Json& json) {
        Reward.Clear();
        Reward.Parse(JsonUtils::GetJson(json, "reward"));
    }

    std::string Type;
    RewardData Reward;
};

}  // namespace game
