#pragma once
// The iOS counterpart of the Android bridge. In this (Android) build every native
// function answers as the empty native side does: checks are false, the version is the
// engine's, and the component removes itself off iOS. The parsing of the native side's
// records and the owner's name from the device name are the iOS build's.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/LoginPlatformBase.h"
#include "engine/Component.h"

namespace game {

class IOSNative : public engine::Component {
public:
    static constexpr const char* LogTag = "IOSNative";
    // The object the native iOS part sends its messages to.
    static constexpr const char* NodeName = "IOSNative";

    struct SignInResult {
        bool IsSuccess = false;
        bool IsCancel = false;
        std::string ErrorMsg;
        std::optional<PlatformUserDataApple> UserData;
        // From the native result: {"success", "code", "user", "email", "givenName",
        // "familyName"} or {"success": false, "errorCode"}.
        static SignInResult Parse(const std::string& json);
    };

    static std::string GetVersion();
    static bool IsPushPermissionOn() { return false; }
    static bool IsAppInstalled(const std::string& appName);
    // The owner's name in a device name such as "Anna's iPhone" with the model "iPhone";
    // the device name itself when no pattern finds one.
    static std::string IOSDeviceName(const std::string& deviceName, const std::string& deviceModel);

    bool OnMessage(std::string_view method, std::string_view argument) override;
    void Awake() override;

    static inline std::string deviceName;
    static inline std::string deviceModel;
};

}  // namespace game
