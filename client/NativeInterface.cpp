#include "client/NativeInterface.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "client/AndroidNative.h"
#include "core/FireBaseMessageHelper.h"
#include "core/KTDebug.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemRandom.h"
#include "net/Base64.h"
#include "core/ProcessState.h"

namespace game {

ISLAND_PROCESS_STATE("NativeInterface", &NativeInterface::Reset);

std::string NativeInterface::Masked(const std::string& id) {
    return id.size() <= 4 ? std::string("****") : id.substr(0, 4) + "****";
}

std::string NativeInterface::DeviceUniqueIdentifier() {
    if (s_deviceId.empty()) {
        s_deviceId = GetLocalCacheDeviceIdentifier();
        if (s_deviceId.empty()) {
            s_deviceId = GenDeviceUniqueIdentifier();
            SaveDeviceIdentifier(s_deviceId);
        }
        KTDebug::LogInfo("DeviceUniqueIdentifier", Masked(s_deviceId));
    }
    return s_deviceId;
}

std::string NativeInterface::GenDeviceUniqueIdentifier() {
    // From the system's source: a seeded generator would give every new install the
    // same id, and the guest login signs in by it.
    std::string bytes = engine::SystemRandom::Bytes(16);
    std::string text = Base64::Encode(bytes);
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '=' || c == '+'; }), text.end());
    return text;
}

void NativeInterface::SaveDeviceIdentifier(const std::string& id) {
    if (id.empty()) return;
    engine::PlayerPrefs::SetString(DeviceIdKey, id);
    engine::PlayerPrefs::Save();
}

std::string NativeInterface::GetLocalCacheDeviceIdentifier() { return engine::PlayerPrefs::GetString(DeviceIdKey, ""); }

void NativeInterface::Reset() { s_deviceId.clear(); }

namespace {
bool OnAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

// The iOS part's vibration is an empty function in this build, so only Android vibrates.
void Vibrate(AndroidNative::VibrateType type) {
    if (OnAndroid()) AndroidNative::Vibrate(type);
}

engine::Routine AndroidVibrateShortTwice() {
    AndroidNative::Vibrate(AndroidNative::VibrateType::Short);
    co_await engine::Seconds{NativeInterface::AndroidDoubleVibratePause};
    AndroidNative::Vibrate(AndroidNative::VibrateType::Short);
}
}  // namespace

void NativeInterface::RegisterNotify() {
    // On iOS the registration first asks for the notification permission, which always
    // reads off here, so it stops there.
    if (OnAndroid()) FireBaseMessageHelper::InitializeService();
}

void NativeInterface::QuitGame() {
    if (OnAndroid())
        AndroidNative::Quit();
    else
        engine::Application::Quit();
}

void NativeInterface::VibrateShort() { Vibrate(AndroidNative::VibrateType::Short); }
void NativeInterface::VibrateMiddle() { Vibrate(AndroidNative::VibrateType::Middle); }
void NativeInterface::VibrateLong() { Vibrate(AndroidNative::VibrateType::Long); }

std::optional<engine::Routine> NativeInterface::VibrateShortTwice() {
    if (!OnAndroid()) return std::nullopt;
    return AndroidVibrateShortTwice();
}

engine::SystemLanguage NativeInterface::GetSystemLanguage() {
    return OnAndroid() ? AndroidNative::GetSystemLanguage() : engine::SystemLanguage::Unknown;
}

}  // namespace game
