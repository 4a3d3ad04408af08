#include "core/IReportEnvironment.h"

#include "core/Services.h"
#include "engine/Clock.h"
#include "engine/SystemInfo.h"

namespace game {

namespace {
class NullReportEnvironment final : public IReportEnvironment {
public:
    std::int32_t HostEnvironment() override {
        Services::LogMissing(ServiceName, "HostEnvironment");
        return 0;
    }
    std::string PlatformText() override {
        Services::LogMissing(ServiceName, "PlatformText");
        return {};
    }
    std::int64_t ServerTime() override {
        Services::LogMissing(ServiceName, "ServerTime");
        return engine::Clock::Current().UtcNowMicros() / 1'000'000;
    }
    std::string DeviceUniqueIdentifier() override {
        Services::LogMissing(ServiceName, "DeviceUniqueIdentifier");
        return engine::SystemInfo::deviceUniqueIdentifier();
    }
    std::string ReportHost(std::int32_t) override {
        Services::LogMissing(ServiceName, "ReportHost");
        return {};
    }
};
}  // namespace

IReportEnvironment& IReportEnvironment::Null() {
    static NullReportEnvironment null;
    return null;
}
ISLAND_SERVICE(IReportEnvironment);

}  // namespace game
