/*
 * Answers the report code's questions about host, platform, server time and device from the
 * client's own sources, through an interface that core declares. The answering object holds no
 * state, so each reply is looked up when it is asked for.
 */
#include <cstdint>
#include <memory>
#include <string>

#include "client/CoreServices.h"
#include "client/GameSettings.h"
#include "client/NativeInterface.h"
#include "client/StartupWiring.h"
#include "core/IReportEnvironment.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "net/ServerHostConfig.h"

namespace game {

namespace {

class HostReportEnvironment final : public IReportEnvironment {
public:
    std::int32_t HostEnvironment() override {
        return static_cast<std::int32_t>(ServerHostConfig::GetHostEnvironment());
    }
    std::string PlatformText() override { return ServerHostConfig::GetPlatformText(); }
    std::int64_t ServerTime() override { return UserData::ServerTime(); }
    std::string DeviceUniqueIdentifier() override { return NativeInterface::DeviceUniqueIdentifier(); }
    // An environment other than Production or Pre, even a number that names no enumerator, gets
    // the wg host.
    std::string ReportHost(std::int32_t environment) override {
        const GameSettings::ReportHosts& hosts = GameSettings::Instance().reportHosts();
        switch (static_cast<game::HostEnvironment>(environment)) {
            case game::HostEnvironment::Production: return hosts.production;
            case game::HostEnvironment::Pre: return hosts.pre;
            default: return hosts.wg;
        }
    }
};

}  // namespace

void InstallReportContext() {
    // The chat manager's gender comes through IChat, which waits for its feature.
    if (!Services::Has<IReportEnvironment>())
        Services::Provide<IReportEnvironment>(std::make_shared<HostReportEnvironment>(), ClientServicesOwner());
    // By now an environment is in place, this one or one provided earlier, which is kept. A
    // repeated call still comes here.
    ReportHelper::Initialize();
}

}  // namespace game
