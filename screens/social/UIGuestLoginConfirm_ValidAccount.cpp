/*
 * Lets the player sign in with the account saved on the device or with the login just tapped.
 * OnAwake fills in the saved nick, star count and platform from the login service, while OnOpen
 * takes the tapped type and has the buttons shown through a callback. Each login handler closes
 * the window first and then calls the login service; the close button only closes.
 */
#include "screens/social/UIGuestLoginConfirm_ValidAccount.h"

#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/Services.h"
#include "core/Utils.Images.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/social/GuestChoice.h"
#include "screens/social/UIGuestAccountBinding.h"
#include "ui/UICdnImage.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {
using Listener = engine::ui::UIEvent<>::Listener;

engine::Routine Nothing() { co_return; }

// The search resumes behind the inserted text, so a replacement that contains the marker cannot
// loop. With marker [x] and replacement FB, A[x]B[x] becomes AFBB[x], the search goes on from 3,
// and the result is AFBBFB. The marker must not be empty, since an empty one is found at every
// position.
std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
}  // namespace

engine::Routine UIGuestLoginConfirm_ValidAccount::Show(OpenParamPtr param, CloseCallback onClose) {
    auto* manager = UIManager::Instance();
    if (!manager) return Nothing();
    return manager->OpenWin(WindowIds::UIGuestLoginConfirm_ValidAccount, std::move(onClose), std::move(param));
}

void UIGuestLoginConfirm_ValidAccount::OnAwake() {
    // Both buttons continue with the tapped login and share a handler.
    for (auto* button : {_platformButton.get(), _buttonUseGuest.get()})
        if (button) button->onClick().AddListener(Listener(this, &UIGuestLoginConfirm_ValidAccount::OnButtonGuestLoginClick));
    if (_buttonUseLastAccount)
        _buttonUseLastAccount->onClick().AddListener(
            Listener(this, &UIGuestLoginConfirm_ValidAccount::OnButtonUseLastAccountClick));
    if (_buttonClose)
        _buttonClose->onClick().AddListener(Listener(this, &UIGuestLoginConfirm_ValidAccount::OnButtonCloseClick));
    // The account is read here and not in OnOpen, so the texts show what was saved when the window
    // awoke.
    IGuestLogin& login = Services::Get<IGuestLogin>();
    if (_textUserNick)
        _textUserNick->set_text(Utils::ShortenNick(login.GetSavedUserNick(), NickLength,
                                                   LanguageController::Instance()->IsCurrentAlphabeticLanguage()));
    if (_textUserStar) _textUserStar->set_text(std::to_string(login.GetSavedUserStar()));
    if (_textTitle) {
        // The abbreviation's text key ends in the saved platform's name; the result replaces the
        // marker inside the translated title.
        const std::string abbreviation =
            Language::GetText("Common.Platform.Abbreviation." + GuestLoginTypeName(login.GetSavedPlatform()), false);
        _textTitle->set_text(ReplaceAll(Language::GetText("iOSGuestTencent.ValidAccountPanel.Title", false),
                                        "[Custom.Platform.Abbreviation]", abbreviation));
    }
}

void UIGuestLoginConfirm_ValidAccount::OnWinDestroy() { ReleaseGuestChoice(_platformButtonAssetRequest); }

void UIGuestLoginConfirm_ValidAccount::OnOpen(const OpenParamPtr& param) {
    // Refused before anything is stored: the error is logged and the window closes.
    if (!param) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _param = param;
    ShowGuestChoiceAfterPicture(*this, _fbBtnImage.get(), FacebookImageKey, _buttonUseLastAccount.get(),
                                [this](bool shown) { ShowGuestButtons(shown); });
}

void UIGuestLoginConfirm_ValidAccount::ShowGuestButtons(bool isShow) {
    // Guest is the fallback type when no parameter has been stored.
    const GuestLoginType type = _param ? _param->LoginTypeAtCancel : GuestLoginType::Guest;
    ShowGuestChoice(*this, type, isShow, _buttonUseGuest.get(), _platformButton.get(), _platformButtonAssetRequest);
}

// Needs no open parameter: the platform to log in with comes from the login service.
void UIGuestLoginConfirm_ValidAccount::OnButtonUseLastAccountClick() {
    CloseWithoutParam();
    IGuestLogin& login = Services::Get<IGuestLogin>();
    login.LoginByType(login.GetSavedPlatform(), true);
}

void UIGuestLoginConfirm_ValidAccount::OnButtonGuestLoginClick() {
    // Copied before the close, so the login does not depend on the window's field; without a
    // parameter the click only closes the window.
    const auto param = _param;
    CloseWithoutParam();
    if (param) Services::Get<IGuestLogin>().LoginByType(param->LoginTypeAtCancel, true);
}

void UIGuestLoginConfirm_ValidAccount::RemapReferences(const engine::CloneMap& map) {
    UIWin::RemapReferences(map);
    Remap(map, _platformButton);
    Remap(map, _buttonUseGuest);
    Remap(map, _buttonUseLastAccount);
    Remap(map, _buttonClose);
    Remap(map, _textTitle);
    Remap(map, _textUserNick);
    Remap(map, _textUserStar);
    Remap(map, _fbBtnImage);
}

}  // namespace game
