#pragma once
// The sign-in buttons: LoginButtonProxy on the login window loads the build variant's
// login-button asset and instantiates it; the LoginButtonBase subclass on that asset
// wires its buttons to the login state machine.

#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace pb {
enum LoginType : int;
}

namespace game {

class GameAssetRequest;
class LoginButtonBase;
class UICdnImage;

class LoginButtonProxy : public engine::Component {
public:
    static constexpr const char* AssetName = "LoginButton/LoginButton";

    bool IsButtonCreated() const { return static_cast<bool>(_loginButton); }
    engine::Routine CreateLoginButtons();
    void SetGreyStatus(bool isGrey);
    LoginButtonBase* loginButton() const { return _loginButton.get(); }

    void OnDestroy() override;
    static void Reset() { s_assetRequest.reset(); }

private:
    static inline std::shared_ptr<GameAssetRequest> s_assetRequest;
    engine::Ref<LoginButtonBase> _loginButton;
};

class LoginButtonBase : public GameComponent {
public:
    static constexpr const char* LogTag = "LoginButtonBase";

    virtual void InitUI() {}
    virtual void OnOpen() {}
    virtual void Init() {}

    engine::ui::Button* FindButton(const std::string& path);
    void SetGrey(bool isGrey);
    // The guarded sign-in of the guest, Apple and RovIdo buttons.
    void GuestLogin(pb::LoginType guestLoginType);
    // Once localisation is in, the image shows the localised CDN picture `imageName` of
    // "img/changeLog/" (none when the table has no address for it).
    static engine::Routine SetCdnImageUrl(engine::Ref<UICdnImage> image, std::string imageName);
    const std::vector<engine::Ref<engine::ui::Button>>& buttons() const { return _buttonList; }

    void Awake() override;
    void Start() override { OnOpen(); }

protected:
    engine::Transform* _transform = nullptr;
    std::vector<engine::Ref<engine::ui::Button>> _buttonList;
};

class LoginButtonFacebook : public LoginButtonBase {
public:
    void InitUI() override;
    void Init() override;

protected:
    engine::Ref<engine::ui::Button> _facebookButton;
    engine::Ref<engine::ui::Button> _guestButton;
    engine::Ref<engine::ui::Text> _rewardText;
    engine::Ref<UICdnImage> _fbBtnImage;
};

// The phone-vendor variants: one more button each, outside the greyed list.
class LoginButtonRovIdo : public LoginButtonFacebook {
public:
    static constexpr const char* ButtonPath = "Group/RovIdoButton";
    static constexpr const char* ImageName = "LoginButton.RovIdo";
    static constexpr const char* LabelKey = "Login.RovIdo";
    void InitUI() override;
};

class LoginButtonVOZU : public LoginButtonFacebook {
public:
    static constexpr const char* ButtonPath = "Group/VOZUButton";
    static constexpr const char* ImageName = "LoginButton.VOZU";
    static constexpr const char* LabelKey = "Login.VOZU";
    void InitUI() override;
};

// The login-button assets of the variants: "Group/FacebookButton" (with
// "FBReward/Text"), "Group/GuestButton" and "Group/AppleButton", each with its CDN
// image; the RovIdo and VOZU variants add "Group/RovIdoButton" or "Group/VOZUButton".
void RegisterLoginButtonPrefab();

}  // namespace game
