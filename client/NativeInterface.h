#pragma once
// The platform switch above the native bridges: the device's own unique id, which the
// client generates and keeps itself, push registration and vibration.

#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Routine.h"

namespace game {

class NativeInterface {
public:
    static constexpr const char* DeviceIdKey = "_DeviceUniqueIdentifier_";

    // The cached id, else the stored one, else a new one stored at once.
    static std::string DeviceUniqueIdentifier();
    // 16 random bytes in Base64 without "=" and "+".
    static std::string GenDeviceUniqueIdentifier();
    static void SaveDeviceIdentifier(const std::string& id);
    static std::string GetLocalCacheDeviceIdentifier();
    // The id as it may appear in a log line: its first four characters.
    static std::string Masked(const std::string& id);
    static void Reset();

    // Push registration at login success: the cloud-messaging helper on Android; on iOS
    // the push registration with the permission check, which this build cannot pass.
    static void RegisterNotify();
    // At pause and at login success; the Android bridge has nothing to release.
    static void DisposePush() {}

    // Quits through the native bridge on Android, through the engine elsewhere.
    static void QuitGame();

    static void VibrateShort();
    static void VibrateMiddle();
    static void VibrateLong();
    // Two short pulses on Android; none on other platforms.
    static std::optional<engine::Routine> VibrateShortTwice();
    // The phone's language as the Android bridge reports it; unknown elsewhere.
    static engine::SystemLanguage GetSystemLanguage();
    static constexpr float AndroidDoubleVibratePause = 0.09F;

private:
    static inline std::string s_deviceId;
};

}  // namespace game
