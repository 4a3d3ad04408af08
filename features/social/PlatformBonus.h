#pragma once
// The one-time bonus for binding a guest account to a platform: the claim behind the
// bonus window's button (WinID::UIPlatformBonus).

#include <functional>

#include "engine/Routine.h"

namespace game {

class PlatformBonus {
public:
    // Sends the claim (remote call 3700602), shows a granted reward and waits for it,
    // clears the player's pending bonus; the callback hears whether it worked.
    static engine::Routine GetPlatformBonusReward(std::function<void(bool)> callback);
};

}  // namespace game
