#pragma once
// What the unlock window and its animation open with: the id of the function's unlock
// record ("bet", an activity's id, ...).

#include <string>

namespace game {

struct FucUnlockWinParams {
    std::string id;
};

}  // namespace game
