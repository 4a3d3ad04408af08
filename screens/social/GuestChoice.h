#pragma once
// What the two login confirmations share: the guest button when the login the player
// falls back to is a guest's, else the button of that platform.

#include <memory>

#include "engine/EngineFwd.h"
#include "features/social/IGuestLogin.h"

namespace game {

class IAssetLoadRequest;

// Shows the guest button for a guest login and the platform's button for another, or
// neither while `shown` is false. The platform's button takes the platform sprite
// (Apple's keeps its own), loaded on `owner` and kept in `request` for the next time
// and for ReleaseGuestChoice.
void ShowGuestChoice(engine::Component& owner, GuestLoginType type, bool shown, engine::ui::Button* guest,
                     engine::ui::Button* platform, std::shared_ptr<IAssetLoadRequest>& request);

void ReleaseGuestChoice(std::shared_ptr<IAssetLoadRequest>& request);

}  // namespace game
