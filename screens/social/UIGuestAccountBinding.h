#pragma once
// The in-game prompt to bind a guest's game data to a social-network account (window
// 32). Facebook binds and logs in again; closing it opens the second confirmation unless
// the opener asked for none.

#include <any>
#include <functional>
#include <memory>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/social/GuestWinParams.h"
#include "ui/WindowBase.h"

namespace game {

class UICdnImage;

class UIGuestAccountBinding : public UIWinOf<std::shared_ptr<const GuestAccountBindingWinParams>> {
public:
    static constexpr const char* AssetPath = "GuestAccount/UIGuestAccountBinding";
    static constexpr const char* FacebookImageKey = "FBBtn.Connect";
    static constexpr const char* CdnDirectory = "img/changeLog/";

    // Shared with the second confirmation.
    using OpenParam = GuestAccountBindingWinParams;
    using OpenParamPtr = std::shared_ptr<const OpenParam>;

    // Set by the window asset.
    engine::Ref<engine::ui::Button> _buttonFacebookLogin, _buttonClose;
    engine::Ref<UICdnImage> _buttonImage;
    OpenParamPtr _openParam;

    // Opens the window with the parameter, or with GuestAccountBindingWinParams::InGame()
    // when none is given.
    static engine::Routine Show(OpenParamPtr param = nullptr, CloseCallback onClose = {});

    void OnAwake() override;
    void OnOpen(const OpenParamPtr& param) override;
    void HandlerForBackButton() override { OnButtonCloseClick(); }
    void OnButtonFacebookLoginClick();
    void OnButtonCloseClick();
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
