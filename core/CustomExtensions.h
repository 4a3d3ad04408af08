#pragma once
// Small tests shared by many callers: whether a remote-call reply head says success,
// and whether a text is one of several.

#include <initializer_list>
#include <string_view>

namespace pb {
class RpcRspHead;
}

namespace game::CustomExtensions {

// A present head with code 0.
bool IsOKRet(const pb::RpcRspHead* rspHead);

// Ordinal comparison.
inline bool EqualsAny(std::string_view s, std::initializer_list<std::string_view> values) {
    for (const std::string_view v : values)
        if (s == v) return true;
    return false;
}

}  // namespace game::CustomExtensions
