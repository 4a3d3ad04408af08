// Fuzzes what the native sides hand the client as text. The first input byte picks the
// reader for the rest:
//   0: the headless Android bridge's settings (a JSON object), then every answer read;
//   1: the iOS side's sign-in result (JSON);
//   2: the iOS device name and model ("name\nmodel"), read for the owner's name;
//   3: an Android activity message: the second byte picks the method, the rest is its
//      argument (numbers, JSON purchase records, links).
// Readers may refuse (an exception for bad settings, a failed result, a logged line);
// they must not crash.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "client/AndroidNative.h"
#include "client/IOSNative.h"
#include "client/LoginPlatformBase.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/PivotraCoreNativeEditorImpl.h"

// The login layer is not linked in: its Apple user record as it stores the fields.
game::PlatformUserDataApple::PlatformUserDataApple(std::string accessToken, std::string uid, std::string name,
                                                   std::string email)
    : AccessToken(std::move(accessToken)), Uid(std::move(uid)), Name(std::move(name)), Email(std::move(email)) {}

namespace {

constexpr const char* kAndroidMethods[] = {"OnSetupComplete", "OnProductInfoBack", "OnTransactionComplete",
                                           "OnLaunchNativeShareComplete", "OnNewIntentLink", "OnMessage",
                                           "OnRegisterError", "OnUnknown"};

game::AndroidNative& Android() {
    static game::AndroidNative* android = [] {
        engine::Console::SetStderrEnabled(false);
        new engine::Engine();
        engine::Application::set_platform(engine::RuntimePlatform::Android);
        return engine::GameObject::Create(game::AndroidNative::NodeName)->AddComponent<game::AndroidNative>();
    }();
    return *android;
}

void BridgeSettings(std::string_view text) {
    platform::PivotraCoreNativeEditorImpl::Settings settings;
    try {
        settings = platform::PivotraCoreNativeEditorImpl::SettingsFromJson(text);
    } catch (const std::exception&) {
        return;
    }
    platform::PivotraCoreNativeEditorImpl bridge(std::move(settings));
    try {
        (void)bridge.GetApplicationVersionName();
        (void)bridge.GetApplicationVersionCode();
        (void)bridge.ReadApplicationMetaData("kt_channel");
        (void)bridge.GetHasNavigationBar();
        (void)bridge.GetAdjustId();
        (void)bridge.GetAdverticingIdInfo();
        (void)bridge.GetHardwareInfo();
        (void)bridge.GetAndroidSDKInt();
    } catch (const std::runtime_error&) {
        // a call the settings make fail
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::AndroidNative& android = Android();
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: BridgeSettings(text); break;
        case 1: {
            const auto result = game::IOSNative::SignInResult::Parse(std::string(text));
            if (result.IsSuccess != result.UserData.has_value() || (result.IsCancel && result.IsSuccess)) __builtin_trap();
            break;
        }
        case 2: {
            const std::size_t eol = text.find('\n');
            if (eol == std::string_view::npos) break;
            (void)game::IOSNative::IOSDeviceName(std::string(text.substr(0, eol)), std::string(text.substr(eol + 1)));
            break;
        }
        default: {
            if (text.empty()) break;
            const std::string_view method = kAndroidMethods[static_cast<std::uint8_t>(text[0]) % std::size(kAndroidMethods)];
            (void)android.OnMessage(method, text.substr(1));
            break;
        }
    }
    return 0;
}
