/*
 * Prompts a guest in the game to bind to Facebook and hands a refusal on to the second
 * confirmation. Show supplies the in-game parameter when none is given, OnOpen stores it, and both
 * button handlers copy it before closing the window and acting on it.
 */
#include "screens/social/UIGuestAccountBinding.h"

#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "core/Utils.Images.h"
#include "engine/Remap.h"
#include "engine/ui/Selectable.h"
#include "screens/social/UIGuest2Confirm.h"
#include "ui/UICdnImage.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {
using Listener = engine::ui::UIEvent<>::Listener;

engine::Routine Nothing() { co_return; }

}  // namespace

engine::Routine UIGuestAccountBinding::Show(OpenParamPtr param, CloseCallback onClose) {
    if (!param) param = std::make_shared<const OpenParam>(OpenParam::InGame());
    auto* manager = UIManager::Instance();
    if (!manager) return Nothing();
    return manager->OpenWin(WindowIds::UIGuestAccountBinding, std::move(onClose), param);
}

void UIGuestAccountBinding::OnAwake() {
    if (_buttonFacebookLogin)
        _buttonFacebookLogin->onClick().AddListener(Listener(this, &UIGuestAccountBinding::OnButtonFacebookLoginClick));
    if (_buttonClose) _buttonClose->onClick().AddListener(Listener(this, &UIGuestAccountBinding::OnButtonCloseClick));
}

void UIGuestAccountBinding::OnOpen(const OpenParamPtr& param) {
    _openParam = param;
    if (_buttonImage) _buttonImage->set_Url(Utils::GetCdnImageUrlByI18N(FacebookImageKey, CdnDirectory));
}

void UIGuestAccountBinding::OnButtonFacebookLoginClick() {
    // Copied before the close so that the callback can still be reached; the opener is told before
    // the new login begins.
    const OpenParamPtr param = _openParam;
    CloseWithoutParam();
    if (param && param->OnChoice) param->OnChoice(true);
    Services::Get<IGuestLogin>().ReloginWithGuestDataBind(GuestLoginType::Facebook);
}

// Closing reports no choice itself: the same parameter goes to the second confirmation, whose
// buttons call OnChoice. If the parameter asks for no confirmation, nothing follows the close. The
// back button takes this path too.
void UIGuestAccountBinding::OnButtonCloseClick() {
    const OpenParamPtr param = _openParam;
    CloseWithoutParam();
    // The window is closing, so the routine runs on the shared host.
    if (!param || param->IsShowUIGuest2Confirm) CoroutineProxy::Start(UIGuest2Confirm::Show(param, {}));
}

void UIGuestAccountBinding::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _buttonFacebookLogin);
    Remap(map, _buttonClose);
    Remap(map, _buttonImage);
}

}  // namespace game
