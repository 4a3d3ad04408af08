#pragma once
// One countable property of the player (coins, energy, stars, ...) under its server
// key: the real value and the value on show, which trails the real one while a reward
// is being presented. The reward subsystem builds its displays on this record.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/JsonUtils.h"

namespace game {

class UserPropertyData {
public:
    UserPropertyData(std::string key, std::int64_t value);
    // Both values from the member named `key` (0 when absent).
    UserPropertyData(const Json& json, std::string key);

    const std::string& Key() const { return _key; }
    std::int64_t Value() const { return _value; }
    // A changed value also becomes the value on show.
    void set_Value(std::int64_t value);
    std::int32_t ValueInt() const { return static_cast<std::int32_t>(_value); }
    std::int64_t ShowValue() const { return _showValue; }

    // A shown reward of this property: its number joins the real value and the value on
    // show catches up. Rewards of other properties are ignored.
    void SyncValueOnShowByReward(std::string_view propertyKey, std::int64_t num);

private:
    std::string _key;
    std::int64_t _value = 0;
    std::int64_t _showValue = 0;
};

}  // namespace game
