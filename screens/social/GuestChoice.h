#pragma once
// What the two login confirmations share: the guest button when the login the player
// falls back to is a guest's, else the button of that platform, shown once the window's
// Facebook picture has come from the CDN.

#include <functional>
#include <memory>

#include "engine/EngineFwd.h"
#include "features/social/IGuestLogin.h"

namespace game {

class IAssetLoadRequest;
class UICdnImage;

// Shows the guest button for a guest login and the platform's button for another, or
// neither while `shown` is false. The platform's button takes the platform sprite
// (Apple's keeps its own), loaded on `owner` and kept in `request` for the next time
// and for ReleaseGuestChoice.
void ShowGuestChoice(engine::Component& owner, GuestLoginType type, bool shown, engine::ui::Button* guest,
                     engine::ui::Button* platform, std::shared_ptr<IAssetLoadRequest>& request);

void ReleaseGuestChoice(std::shared_ptr<IAssetLoadRequest>& request);

// Hides the choice (`showChoice(false)`), then loads the CDN picture `imageKey` into
// `image` and, once it is there and `owner` lives, shows the choice and `facebook`. Without
// an image the choice shows at once and `facebook` stays hidden.
void ShowGuestChoiceAfterPicture(engine::Component& owner, UICdnImage* image, const char* imageKey,
                                 engine::ui::Button* facebook, std::function<void(bool)> showChoice);

}  // namespace game
