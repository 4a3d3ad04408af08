/*
 * Fills in report data without the layer above: the time and device identifier come from the
 * engine, the other values are plain fallbacks.
 */
#include "core/IReportEnvironment.h"

#include "core/NullService.h"
#include "engine/Clock.h"
#include "engine/SystemInfo.h"

namespace game {

namespace {
class NullReportEnvironment final : public NullService<IReportEnvironment> {
public:
    std::int32_t HostEnvironment() override { return Missing("HostEnvironment", 0); }
    std::string PlatformText() override { return Missing<std::string>("PlatformText"); }
    std::int64_t ServerTime() override {
        // Whole seconds from the engine's own UTC clock, not a server's, read afresh at each call.
        // The integer division drops the fraction: 2,500,000 microseconds give 2.
        return Missing("ServerTime", engine::Clock::Current().UtcNowMicros() / 1'000'000);
    }
    std::string DeviceUniqueIdentifier() override {
        return Missing("DeviceUniqueIdentifier", engine::SystemInfo::deviceUniqueIdentifier());
    }
    std::string ReportHost(std::int32_t) override { return Missing<std::string>("ReportHost"); }
};
}  // namespace

IReportEnvironment& IReportEnvironment::Null() { return NullInstance<NullReportEnvironment>(); }
ISLAND_SERVICE(IReportEnvironment);

}  // namespace game
