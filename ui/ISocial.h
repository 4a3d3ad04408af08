#pragma once
// What the notices ask of the social feature's friend list. Until the social feature
// provides it, nobody is a friend.

#include <cstdint>
#include <string_view>

namespace game {

class ISocial {
public:
    static constexpr std::string_view ServiceName = "ISocial";
    static ISocial& Null();
    virtual ~ISocial() = default;

    // The player is a friend other than through the union (FriendMgr).
    virtual bool HasFriendExceptUnion(std::int64_t uid) = 0;
};

}  // namespace game
