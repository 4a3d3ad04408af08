#pragma once
// Do-nothing stand-ins for the parts of subsystems the notices query before those
// subsystems exist. Each answers as if the subsystem had nothing to say.

#include <cstdint>
#include <string>

namespace game::pending {

// FriendMgr.HasFriendExceptUnion(uid): no friend list yet, so nobody is a friend.
bool HasFriendExceptUnion(std::int64_t uid);

// PropertyUtils.GetPropertyNameText(propertyKey, propId): no property table yet.
std::string GetPropertyNameText(const std::string& propertyKey, int propId);

}  // namespace game::pending
