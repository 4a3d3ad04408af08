#pragma once
// What "MyFriendDataChange" carries: a friend's free spin claimed or sent.

#include "core/UserId.h"

namespace game {

struct FriendDataChange {
    UserId uid = 0;
    bool claim = false;  // the player took the friend's spin
    bool send = false;   // the player sent the friend one
    friend bool operator==(const FriendDataChange&, const FriendDataChange&) = default;
};

}  // namespace game
