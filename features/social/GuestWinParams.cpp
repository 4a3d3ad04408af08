/*
 * Builds the in-game parameters without a choice callback, reading the login type at call time.
 */
#include "features/social/GuestWinParams.h"

#include "core/Services.h"
#include "state/Global.h"

namespace game {

GuestAccountBindingWinParams GuestAccountBindingWinParams::InGame() {
    return {false, true, nullptr, static_cast<GuestLoginType>(Global::loginType)};
}

}  // namespace game
