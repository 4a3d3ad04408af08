#include "core/UserPropertyData.h"

#include <nlohmann/json.hpp>

namespace game {

UserPropertyData::UserPropertyData(std::string key, std::int64_t value)
    : _key(std::move(key)), _value(value), _showValue(value) {}

UserPropertyData::UserPropertyData(const Json& json, std::string key) : _key(std::move(key)) {
    _value = _showValue = JsonUtils::GetLong(json, _key);
}

void UserPropertyData::set_Value(std::int64_t value) {
    if (value == _value) return;
    _value = value;
    _showValue = value;
}

void UserPropertyData::SyncValueOnShowByReward(std::string_view propertyKey, std::int64_t num) {
    if (propertyKey != _key) return;
    _value += num;
    _showValue = _value;
}

}  // namespace game
