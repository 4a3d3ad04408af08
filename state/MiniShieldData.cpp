/*
 * Rebuilds the mini-shield record from a server reply and answers protection queries by a linear
 * search of the stored building numbers.
 */
#include "state/MiniShieldData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/UserData.h"
#include "state/Global.h"

namespace game {

void MiniShieldData::ParseData(const Json& json) {
    Amount = JsonUtils::GetInt(json, "miniShield", 0);
    UsedAmountToday = JsonUtils::GetInt(json, "mini_d_s", 0);
    TimeLimitDaily = JsonUtils::GetInt(json, "daily_max", 0);
    InsetAmountLimit = JsonUtils::GetInt(json, "max_protect", 0);
    if (Global::userData) Global::userData->MiniShield()->set_Value(Amount);
    // Cleared before the shape checks, so a reply without a usable "mini_p" array keeps nothing
    // from the previous one.
    _protectedBuildings.clear();
    if (!json.is_object()) return;
    const auto it = json.find("mini_p");
    if (it == json.end() || !it->is_array()) return;
    for (const Json& value : *it)
        if (value.is_number_integer()) _protectedBuildings.push_back(value.get<std::int32_t>());
}

bool MiniShieldData::IsProtected(std::int32_t index) const {
    return std::find(_protectedBuildings.begin(), _protectedBuildings.end(), index) != _protectedBuildings.end();
}

void MiniShieldData::RemoveShield(std::int32_t index) {
    const auto it = std::find(_protectedBuildings.begin(), _protectedBuildings.end(), index);
    // With [2, 3, 2], removing 2 leaves [3, 2] and 2 still counts as protected; Amount is not
    // touched.
    if (it != _protectedBuildings.end()) _protectedBuildings.erase(it);
}

}  // namespace game
