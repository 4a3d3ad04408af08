#pragma once
// The SDK's bridge to the Android side of the application: facts and services only
// the phone has. On a phone each operation is one static call into the SDK's Java
// class; headless runs use PivotraCoreNativeEditorImpl. Any thread may call; a
// failure on the far side reaches the caller as an exception.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class IPivotraCoreNative {
public:
    virtual ~IPivotraCoreNative() = default;

    virtual std::string GetApplicationVersionName() = 0;
    virtual std::int64_t GetApplicationVersionCode() = 0;
    // The manifest meta-data value of that name; nothing when there is none.
    virtual std::optional<std::string> ReadApplicationMetaData(std::string_view name) = 0;
    // Milliseconds of a clock that never goes back.
    virtual std::int64_t GetUptime() = 0;
    virtual bool GetHasNavigationBar() = 0;
    // The attribution SDK's device identifier, or the empty text.
    virtual std::string GetAdjustId() = 0;
    // A JSON object text whose "advertisingId" is the advertising identifier, or the
    // empty text when unavailable.
    virtual std::string GetAdverticingIdInfo() = 0;
    // A JSON object text with the members "androidId", "SERIAL", "BOARD", "BRAND",
    // "DEVICE", "DISPLAY", "HARDWARE", "MANUFACTURER", "MODEL", "PRODUCT" (any may be
    // missing), or the empty text.
    virtual std::string GetHardwareInfo() = 0;
    // The identifier last stored with SetCachedDeviceId, kept across runs.
    virtual std::optional<std::string> GetCachedDeviceId() = 0;
    // Stores a non-empty identifier persistently.
    virtual void SetCachedDeviceId(std::string_view deviceId) = 0;
    // The system's API level (the static field SDK_INT of "android.os.Build$VERSION"),
    // read through the same bridge.
    virtual std::int32_t GetAndroidSDKInt() = 0;
};

}  // namespace platform
