#pragma once
// Readers of a game-server reply whose members may come as null: a null member counts as
// missing, and a reply counts as taken only with a "ret" of 0. Inline, for the few request
// handlers that read replies this way.

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/JsonUtils.h"

namespace game {

// The member `key` of an object, null when `json` is no object or the member is missing
// or null.
inline const Json* PresentMember(const Json& json, std::string_view key) {
    if (!json.is_object()) return nullptr;
    auto found = json.find(key);
    return found == json.end() || found->is_null() ? nullptr : &*found;
}

// The reply's "data" after a "ret" of 0 (a missing "ret" is a failure): an empty object
// when it has none; null for no reply or any other "ret".
inline const Json* SucceededData(const Json* reply) {
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) return nullptr;
    static const Json empty = Json::object();
    const Json* data = PresentMember(*reply, "data");
    return data ? data : &empty;
}
// The same for a finished request (anything that keeps its parsed reply, GetJsonData());
// null for no request.
template <class Operation>
const Json* SucceededData(const std::shared_ptr<Operation>& operation) {
    return SucceededData(operation ? operation->GetJsonData().get() : nullptr);
}

}  // namespace game
