#pragma once
// The second confirmation (window 30): bind to Facebook after all, or go on without it
// (as a guest or with the alternative platform of LoginTypeAtCancel). On the login
// screen the choice signs in; in the game it binds and logs in again.

#include <any>
#include <memory>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "screens/social/UIGuestAccountBinding.h"

namespace game {

class IAssetLoadRequest;

class UIGuest2Confirm : public UIWinOf<UIGuestAccountBinding::OpenParamPtr> {
public:
    static constexpr const char* AssetPath = "GuestAccount/UIGuest2Confirm";
    static constexpr const char* PlatformButtonSprite = "DynamicIcon/PlatformImage/GuestConfirm";

    // Set by the window asset.
    engine::Ref<engine::ui::Button> _fbBindBtn, _guestBtn, _closeBtn, _platformButton, _backAreaButton;
    engine::Ref<engine::ui::Text> _rewardText, _tips1Text, _tips2Text;
    engine::Ref<UICdnImage> _fbBtnImage;
    UIGuestAccountBinding::OpenParamPtr _openParam;
    std::shared_ptr<IAssetLoadRequest> _platformButtonAssetRequest;

    // Opens the window with the parameter as it is (none is refused by the window).
    static engine::Routine Show(UIGuestAccountBinding::OpenParamPtr param, CloseCallback onClose = {});

    void OnAwake() override;
    void OnOpen(const UIGuestAccountBinding::OpenParamPtr& param) override;
    void OnWinDestroy() override;
    void HandlerForBackButton() override { CancelBind(); }

    void FacebookBind();
    void GuestLogin();
    void CancelBind();
    void Login(GuestLoginType loginType);
    void ShowGuestButtons(bool isShow);
    // "k.T" when the language table holds it, else "k".
    static std::string TipsKey(const std::string& key, GuestLoginType type);

    void RemapReferences(const engine::CloneMap& map) override;
};

// The login screen's shared step: the choice window for a device with a remembered
// account, else the second confirmation; both continue the login with the tapped type.
engine::Routine ShowGuestLoginChoice(GuestLoginType tapped);

}  // namespace game
