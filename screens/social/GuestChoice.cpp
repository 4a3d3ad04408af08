/*
 * Picks which of two login buttons a confirmation window shows and dresses the platform one with a
 * name and a sprite. A window first hides the choice and starts its CDN picture; the download
 * callback then shows the choice through a function the window passes in. The sprite's load
 * request sits in a slot the window owns, filled when the load ends and emptied by the release
 * call.
 */
#include "screens/social/GuestChoice.h"

#include "core/Language.h"
#include "core/Utils.Images.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/social/IGuestLogin.h"
#include "screens/social/UIGuest2Confirm.h"
#include "screens/social/UIGuestAccountBinding.h"
#include "ui/UICdnImage.h"
#include "ui/Widgets.h"

namespace game {

namespace {

void SetupPlatformButton(engine::Component& owner, engine::ui::Button& platform,
                         std::shared_ptr<IAssetLoadRequest>& request) {
    auto* image = platform.gameObject().GetComponent<engine::ui::Image>();
    // Without an image there is nothing to put the sprite on, so no load starts.
    if (!image) return;
    // The slot lives in the window, so it is written only while the window does.
    engine::Ref<engine::Component> self(&owner);
    // The load ends after this call has returned, so the slot's address is kept. `request` must
    // therefore live as long as `owner`.
    std::shared_ptr<IAssetLoadRequest>* slot = &request;
    owner.StartRoutine(Utils::SetDynamicSprite(image, UIGuest2Confirm::PlatformButtonSprite, request,
                                               [self, slot](std::shared_ptr<IAssetLoadRequest> loaded) {
                                                   if (self) *slot = std::move(loaded);
                                               },
                                               true));
}

}  // namespace

void ShowGuestChoice(engine::Component& owner, GuestLoginType type, bool shown, engine::ui::Button* guest,
                     engine::ui::Button* platform, std::shared_ptr<IAssetLoadRequest>& request) {
    widgets::Show(guest, type == GuestLoginType::Guest && shown);
    // At most one button shows: Guest with `shown` true gives the guest's, Apple the platform's,
    // and `shown` false hides both and loads nothing.
    const bool platformShown = type != GuestLoginType::Guest && shown;
    widgets::Show(platform, platformShown);
    // The platform's name on its button, whether or not its picture comes.
    if (engine::Transform* caption = platformShown && platform ? platform->transform().Find("Text") : nullptr)
        if (auto* text = caption->gameObject().GetComponent<engine::ui::Text>())
            text->set_text(Language::GetText(type == GuestLoginType::Vozu ? std::string("Login.VOZU")
                                                                          : "Login." + GuestLoginTypeName(type)));
    if (platformShown && type != GuestLoginType::Apple && platform) SetupPlatformButton(owner, *platform, request);
}

void ShowGuestChoiceAfterPicture(engine::Component& owner, UICdnImage* image, const char* imageKey,
                                 engine::ui::Button* facebook, std::function<void(bool)> showChoice) {
    // Hidden before the load starts, so no choice can be pressed while the picture is still on its
    // way.
    showChoice(false);
    if (!image) {
        showChoice(true);
        return;
    }
    engine::Ref<engine::Component> self(&owner);
    engine::Ref<engine::ui::Button> button(facebook);
    // The flag passed in is ignored: the choice appears whatever its value, so the player is not
    // left without a button.
    image->SetDownloadCompleteCallback([self, button, showChoice](bool) {
        if (!self) return;
        widgets::Show(button.get(), true);
        showChoice(true);
    });
    // Set after the callback, so a picture that is ready at once still finds it.
    image->set_Url(Utils::GetCdnImageUrlByI18N(imageKey, UIGuestAccountBinding::CdnDirectory));
}

void ReleaseGuestChoice(std::shared_ptr<IAssetLoadRequest>& request) {
    Utils::UnloadDynamicSpriteRequest(request);
    // Emptying the slot after the unload keeps a second release from handing over the same
    // request.
    request.reset();
}

}  // namespace game
