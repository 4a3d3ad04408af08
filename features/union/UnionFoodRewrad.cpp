/*
 * Copies the document whole and reads three counts from its "reward" object, so the counts and the
 * kept document stem from the same SetData call.
 */
#include "features/union/UnionFoodRewrad.h"

#include <nlohmann/json.hpp>

namespace game {

void UnionFoodRewrad::SetData(const Json& json) {
    reward = std::make_shared<const Json>(json);
    const Json& counts = JsonUtils::GetJson(json, "reward");
    _aftEnergy = JsonUtils::GetInt(counts, "aftEnergy");
    _goodMood = JsonUtils::GetInt(counts, "goodMood");
    _seasoning = JsonUtils::GetInt(counts, "seasoning");
}

}  // namespace game
