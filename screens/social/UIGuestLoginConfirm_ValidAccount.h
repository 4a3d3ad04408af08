#pragma once
// On the login screen of a device that remembers an account (window 31): sign in with
// that account, or with the login the player tapped.

#include <any>
#include <memory>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/social/IGuestLogin.h"
#include "ui/WindowBase.h"

namespace game {

class IAssetLoadRequest;
class UICdnImage;

// The open parameter of UIGuestLoginConfirm_ValidAccount.
struct GuestLoginConfirmParam {
    explicit GuestLoginConfirmParam(GuestLoginType loginTypeAtCancel) : LoginTypeAtCancel(loginTypeAtCancel) {}
    GuestLoginType LoginTypeAtCancel;
};

class UIGuestLoginConfirm_ValidAccount : public UIWinOf<std::shared_ptr<const GuestLoginConfirmParam>> {
public:
    static constexpr const char* AssetPath = "GuestAccount/UIGuestLoginConfirm_ValidAccount";
    static constexpr const char* FacebookImageKey = "FBBtn.Continue";
    static constexpr int NickLength = 6;

    using OpenParam = GuestLoginConfirmParam;
    using OpenParamPtr = std::shared_ptr<const OpenParam>;

    // Set by the window asset; the title may be absent.
    engine::Ref<engine::ui::Button> _platformButton, _buttonUseGuest, _buttonUseLastAccount, _buttonClose;
    engine::Ref<engine::ui::Text> _textTitle, _textUserNick, _textUserStar;
    engine::Ref<UICdnImage> _fbBtnImage;
    OpenParamPtr _param;
    std::shared_ptr<IAssetLoadRequest> _platformButtonAssetRequest;

    static engine::Routine Show(OpenParamPtr param, CloseCallback onClose = {});

    void OnAwake() override;
    void OnOpen(const OpenParamPtr& param) override;
    void OnWinDestroy() override;

    void OnButtonUseLastAccountClick();
    void OnButtonGuestLoginClick();
    void OnButtonCloseClick() { CloseWithoutParam(); }
    void ShowGuestButtons(bool isShow);

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
