#pragma once
// Helpers of the Chinese social-network sign-ins, which this build does not offer: the
// messenger app never counts as installed and its button hides on iOS.

#include <string>

#include "engine/Application.h"

namespace game {

class PlatformUtil {
public:
    // The app ids of those networks; this build registers none.
    static constexpr const char* WXAppID = "";
    static constexpr const char* QQAppID = "";

    static bool IsWXInstalled() { return false; }
    static bool NeedHideWXLoginButton() {
        return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
    }
};

// An account of a Tencent sign-in; no sign-in of this build fills it.
struct TencentUserData {
    std::string AccessToken;
    std::string PayToken;
    std::string OpenID;
    std::string UserID;
    std::string Pf;
    std::string PfKey;
    int Flag = 0;
    int Platform = 0;
    std::string NickName;
    std::string Gender;
    std::string PictureLarge;
    std::string AccessTokenRealTime;
};

}  // namespace game
