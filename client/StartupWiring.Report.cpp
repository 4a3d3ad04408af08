#include <cstdint>

#include "client/NativeInterface.h"
#include "client/StartupWiring.h"
#include "core/ReportHelper.h"
#include "core/UserData.h"
#include "net/ServerHostConfig.h"

namespace game {

void InstallReportContext() {
    ReportHelper::Context report;
    report.HostEnvironment = [] { return static_cast<std::int32_t>(ServerHostConfig::GetHostEnvironment()); };
    report.PlatformText = [] { return ServerHostConfig::GetPlatformText(); };
    report.ServerTime = [] { return UserData::ServerTime(); };
    report.DeviceUniqueIdentifier = [] { return NativeInterface::DeviceUniqueIdentifier(); };
    // ChatSex keeps its default: the chat manager is not part of this build.
    ReportHelper::Install(std::move(report));
    ReportHelper::Initialize();
}

}  // namespace game
