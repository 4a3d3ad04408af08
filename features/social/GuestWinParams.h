#pragma once
// What opens the guest's account-binding window (WinID::UIGuestAccountBinding) and its
// second confirmation (WinID::UIGuest2Confirm): where it was opened from, what the player
// chose and the login type the second confirmation offers. Pass it by value or as a
// shared pointer to const (as the two windows hand it on to each other).

#include <functional>
#include <memory>

#include "features/social/IGuestLogin.h"

namespace game {

struct GuestAccountBindingWinParams {
    bool IsFromLogin = false;
    std::function<void(bool)> OnChoice;  // true: Facebook; false: not now
    bool IsShowUIGuest2Confirm = true;
    GuestLoginType LoginTypeAtCancel = GuestLoginType::Guest;

    GuestAccountBindingWinParams(bool isFromLogin, bool isShowUIGuest2Confirm, std::function<void(bool)> action,
                                 GuestLoginType loginTypeAtCancel)
        : IsFromLogin(isFromLogin),
          OnChoice(std::move(action)),
          IsShowUIGuest2Confirm(isShowUIGuest2Confirm),
          LoginTypeAtCancel(loginTypeAtCancel) {}

    // An open from the game: not from login, the second confirmation shown, offering the
    // session's current login type.
    static GuestAccountBindingWinParams InGame();
};

}  // namespace game
