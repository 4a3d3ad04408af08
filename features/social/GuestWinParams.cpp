#include "features/social/GuestWinParams.h"

#include "core/ISessionState.h"
#include "core/Services.h"

namespace game {

GuestAccountBindingWinParams GuestAccountBindingWinParams::InGame() {
    return {false, true, nullptr, static_cast<GuestLoginType>(Services::Get<ISessionState>().LoginType())};
}

}  // namespace game
