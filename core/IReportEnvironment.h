#pragma once
// What an analytics record's header reads above core: the server host configuration
// (ServerHostConfig), the player record's server time and the device's identifier
// (NativeInterface), and the report addresses of the build settings. Unprovided: the
// development environment, no platform text, the device clock as server time, the
// engine's device id, no report address.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class IReportEnvironment {
public:
    static constexpr std::string_view ServiceName = "IReportEnvironment";
    static IReportEnvironment& Null();
    virtual ~IReportEnvironment() = default;

    // ServerHostConfig.GetHostEnvironment: 0 test, 1 pre-release, 2 production.
    virtual std::int32_t HostEnvironment() = 0;
    // ServerHostConfig.GetPlatformText.
    virtual std::string PlatformText() = 0;
    // The player record's server time, Unix seconds.
    virtual std::int64_t ServerTime() = 0;
    // NativeInterface.DeviceUniqueIdentifier.
    virtual std::string DeviceUniqueIdentifier() = 0;
    // The build settings' report address for a server environment (as HostEnvironment
    // gives it); empty when they name none.
    virtual std::string ReportHost(std::int32_t environment) = 0;
};

}  // namespace game
