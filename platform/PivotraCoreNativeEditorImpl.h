#pragma once
// The headless answer to the SDK's Android bridge. Answers come from settings whose
// defaults are the editor's fixed answers (version "0.0.1", code 1, channel "Editor",
// no navigation bar, no identifiers); the device identifier lives in the device's
// preferences under "__KT_DEVICE_ID__". Every call is recorded. Thread-safe.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IPivotraCoreNative.h"

namespace platform {

class PivotraCoreNativeEditorImpl final : public IPivotraCoreNative {
public:
    static constexpr std::string_view kDeviceIdKey = "__KT_DEVICE_ID__";

    struct Settings {
        std::string versionName = "0.0.1";
        std::int64_t versionCode = 1;
        // A listed name mapped to nothing has no value; a name not listed reads as the
        // empty text.
        std::map<std::string, std::optional<std::string>, std::less<>> metaData{{"kt_channel", "Editor"}};
        bool hasNavigationBar = false;
        std::string adjustId;
        std::string advertisingIdInfo;
        std::string hardwareInfo;
        // The identifier of a fresh installation; empty: a random decimal number.
        std::string deviceId;
        std::int32_t androidSdkInt = 33;
        // Operations (by name, "GetHardwareInfo") that fail as a Java exception would.
        std::set<std::string, std::less<>> failing;
    };

    // Members "versionName", "versionCode", "metaData" (object; null values have no
    // value), "hasNavigationBar", "adjustId", "advertisingIdInfo" and "hardwareInfo"
    // (texts, or objects written out as JSON text), "deviceId", "androidSdkInt",
    // "failing" (array of names). Missing members keep their defaults. Throws on text
    // that is not a JSON object or members of the wrong kind.
    static Settings SettingsFromJson(std::string_view json);

    struct Call {
        std::string operation;
        std::string argument;  // empty for operations without one
        bool operator==(const Call&) const = default;
    };

    PivotraCoreNativeEditorImpl() = default;
    explicit PivotraCoreNativeEditorImpl(Settings settings) : settings_(std::move(settings)) {}

    void Configure(Settings settings);
    Settings settings() const;
    std::vector<Call> Calls() const;
    void ClearCalls();

    std::string GetApplicationVersionName() override;
    std::int64_t GetApplicationVersionCode() override;
    std::optional<std::string> ReadApplicationMetaData(std::string_view name) override;
    // Wall-clock Unix milliseconds of the engine's clock, not the time since boot.
    std::int64_t GetUptime() override;
    bool GetHasNavigationBar() override;
    std::string GetAdjustId() override;
    std::string GetAdverticingIdInfo() override;
    std::string GetHardwareInfo() override;
    // The stored identifier; on a fresh installation Settings::deviceId or a random
    // number from 0 to 2147483646 (seeded with the low 32 bits of the current Unix
    // milliseconds), stored before it is returned.
    std::optional<std::string> GetCachedDeviceId() override;
    // An empty identifier is ignored.
    void SetCachedDeviceId(std::string_view deviceId) override;
    std::int32_t GetAndroidSDKInt() override;

private:
    // Records the call and throws when the settings make it fail.
    void Enter(std::string_view operation, std::string_view argument = {});
    // Records the call, then answers with one configured setting.
    template <class T>
    T Answer(std::string_view operation, T Settings::*field);

    mutable std::mutex mutex_;
    Settings settings_;
    std::vector<Call> calls_;
};

}  // namespace platform
