#pragma once
// The in-game prompt to bind a guest's game data to a social-network account (window
// 32). Facebook binds and logs in again; closing it opens the second confirmation unless
// the opener asked for none.

#include <any>
#include <functional>
#include <memory>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/social/guest/IGuestLogin.h"
#include "ui/WindowBase.h"

namespace engine::ui {
class Button;
}

namespace game {

class UICdnImage;

class UIGuestAccountBinding : public UIWin {
public:
    static constexpr const char* AssetPath = "GuestAccount/UIGuestAccountBinding";
    static constexpr const char* FacebookImageKey = "FBBtn.Connect";
    static constexpr const char* CdnDirectory = "img/changeLog/";

    // Shared with the second confirmation.
    struct OpenParam {
        bool IsFromLogin = false;
        std::function<void(bool)> OnChoice;  // true: Facebook; false: not now
        bool IsShowUIGuest2Confirm = true;
        GuestLoginType LoginTypeAtCancel = GuestLoginType::Guest;

        OpenParam(bool isFromLogin, bool isShowUIGuest2Confirm, std::function<void(bool)> action,
                  GuestLoginType loginTypeAtCancel)
            : IsFromLogin(isFromLogin),
              OnChoice(std::move(action)),
              IsShowUIGuest2Confirm(isShowUIGuest2Confirm),
              LoginTypeAtCancel(loginTypeAtCancel) {}
    };
    using OpenParamPtr = std::shared_ptr<const OpenParam>;

    // Set by the window asset.
    engine::Ref<engine::ui::Button> _buttonFacebookLogin, _buttonClose;
    engine::Ref<UICdnImage> _buttonImage;
    OpenParamPtr _openParam;

    // Opens the window with the parameter, or with the default one (not from login, the
    // current login type, the second confirmation shown) when none is given.
    static engine::Routine Show(OpenParamPtr param = nullptr, CloseCallback onClose = {});

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnWinDestroy() override;
    void HandlerForBackButton() override { OnButtonCloseClick(); }
    void OnButtonFacebookLoginClick();
    void OnButtonCloseClick();
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
