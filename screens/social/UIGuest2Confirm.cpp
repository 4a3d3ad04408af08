/*
 * Offers a last choice between Facebook and the login named in the open parameter, and carries the
 * choice out. OnOpen stores the parameter, sets the tips for its login type and has the buttons
 * shown through a callback; the handlers then close the window, report the choice to the opener
 * and, where needed, log in. Whether the login window is showing decides both where the dialog is
 * attached and how Login proceeds. ShowGuestLoginChoice at the end picks between this window and
 * the one for a saved account.
 */
#include "screens/social/UIGuest2Confirm.h"

#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/Utils.Images.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/social/GuestChoice.h"
#include "screens/social/UIGuestLoginConfirm_ValidAccount.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"
#include "ui/UICdnImage.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {
using Listener = engine::ui::UIEvent<>::Listener;

engine::Routine Nothing() { co_return; }

// Without a window manager the answer is false, which counts as being in the game.
bool IsLoginShowing() {
    auto* manager = UIManager::Instance();
    return manager && manager->IsWinShowing(WinID::UILogin);
}
}  // namespace

engine::Routine UIGuest2Confirm::Show(UIGuestAccountBinding::OpenParamPtr param, CloseCallback onClose) {
    auto* manager = UIManager::Instance();
    if (!manager) return Nothing();
    return manager->OpenWin(WindowIds::UIGuest2Confirm, std::move(onClose), std::move(param));
}

void UIGuest2Confirm::OnAwake() {
    for (auto* button : {_closeBtn.get(), _backAreaButton.get()})
        if (button) button->onClick().AddListener(Listener(this, &UIGuest2Confirm::CancelBind));
    if (_fbBindBtn) _fbBindBtn->onClick().AddListener(Listener(this, &UIGuest2Confirm::FacebookBind));
    // Both buttons mean the same choice, so they share a handler.
    for (auto* button : {_guestBtn.get(), _platformButton.get()})
        if (button) button->onClick().AddListener(Listener(this, &UIGuest2Confirm::GuestLogin));
    if (_rewardText) {
        const int reward = Global::FbRewardTipsOnLoginButton;
        _rewardText->set_text(std::to_string(reward));
        // With a reward of 0 the whole parent row is hidden, not just the number.
        if (reward < 1)
            if (engine::Transform* parent = _rewardText->transform().parent()) parent->gameObject().SetActive(false);
    }
    if (!IsLoginShowing()) {
        if (GameCanvas* canvas = Global::Canvas(); canvas && canvas->Popup)
            transform().SetParent(&canvas->Popup->transform(), false);
    }
    // The dialog is left through the area around it or one of the choices.
    widgets::Show(_closeBtn.get(), false);
}

void UIGuest2Confirm::OnWinDestroy() { ReleaseGuestChoice(_platformButtonAssetRequest); }

std::string UIGuest2Confirm::TipsKey(const std::string& key, GuestLoginType type) {
    const std::string specific = key + "." + GuestLoginTypeName(type);
    return Language::ContainsKey(specific) ? specific : key;
}

void UIGuest2Confirm::OnOpen(const UIGuestAccountBinding::OpenParamPtr& param) {
    // A missing parameter is logged and closes the window before anything is stored or shown.
    if (!param) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _openParam = param;
    if (_tips1Text) _tips1Text->set_text(Language::GetText(TipsKey("UIGuest2Confirm.Tips1", _openParam->LoginTypeAtCancel)));
    if (_tips2Text) _tips2Text->set_text(Language::GetText(TipsKey("UIGuest2Confirm.Tips2", _openParam->LoginTypeAtCancel)));
    ShowGuestChoiceAfterPicture(*this, _fbBtnImage.get(), UIGuestAccountBinding::FacebookImageKey, _fbBindBtn.get(),
                                [this](bool shown) { ShowGuestButtons(shown); });
}

void UIGuest2Confirm::ShowGuestButtons(bool isShow) {
    // Guest is the fallback type when no parameter has been stored.
    const GuestLoginType type = _openParam ? _openParam->LoginTypeAtCancel : GuestLoginType::Guest;
    ShowGuestChoice(*this, type, isShow, _guestBtn.get(), _platformButton.get(), _platformButtonAssetRequest);
}

void UIGuest2Confirm::FacebookBind() {
    // The pointer is copied before the close, so the steps after it do not depend on the window's
    // field. The opener hears of the choice before the login starts.
    const auto param = _openParam;
    CloseWithoutParam();
    if (param && param->OnChoice) param->OnChoice(true);
    Login(GuestLoginType::Facebook);
}

void UIGuest2Confirm::GuestLogin() {
    const auto param = _openParam;
    CloseWithoutParam();
    if (!param) return;
    if (param->OnChoice) param->OnChoice(false);
    // Only a dialog opened from the login flow signs in here; in the game the player simply goes
    // on with the current session.
    if (param->IsFromLogin) Login(param->LoginTypeAtCancel);
}

// Reports false just as the guest choice does, but starts no login even on the login screen.
void UIGuest2Confirm::CancelBind() {
    const auto param = _openParam;
    CloseWithoutParam();
    if (param && param->OnChoice) param->OnChoice(false);
}

// On the login screen nobody is in the game yet, so a plain login is enough; in the game the
// guest's data is bound through a new login.
void UIGuest2Confirm::Login(GuestLoginType loginType) {
    if (IsLoginShowing())
        Services::Get<IGuestLogin>().LoginByType(loginType, true);
    else
        Services::Get<IGuestLogin>().ReloginWithGuestDataBind(loginType);
}

void UIGuest2Confirm::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _fbBindBtn);
    Remap(map, _guestBtn);
    Remap(map, _closeBtn);
    Remap(map, _platformButton);
    Remap(map, _backAreaButton);
    Remap(map, _rewardText);
    Remap(map, _tips1Text);
    Remap(map, _tips2Text);
    Remap(map, _fbBtnImage);
}

engine::Routine ShowGuestLoginChoice(GuestLoginType tapped) {
    // With no saved platform there is no account to offer, so the second confirmation opens
    // directly.
    if (Services::Get<IGuestLogin>().GetSavedPlatform() == GuestLoginType::None)
        return UIGuest2Confirm::Show(std::make_shared<const UIGuestAccountBinding::OpenParam>(true, true, nullptr, tapped));
    return UIGuestLoginConfirm_ValidAccount::Show(std::make_shared<const UIGuestLoginConfirm_ValidAccount::OpenParam>(tapped));
}

}  // namespace game
