#pragma once
// What the private chat window opens with: the player to talk to.

#include "core/UserId.h"

namespace game {

struct PrivateChatWinParams {
    UserId uid = 0;
};

}  // namespace game
