/*
 * Answers which host to use and which environment a host belongs to, all from one shared record.
 * The record is made on first use, from IHostSettings or, when that gives none, the built-in one.
 * Its index picks the production host; MoveToNextHost steps the index before calling SetupCgi, so
 * the setup runs with the new choice in place.
 */
#include "net/ServerHostConfig.h"

#include "core/Services.h"
#include "net/IHostSettings.h"

#include <algorithm>
#include "core/ProcessState.h"

namespace game {

namespace {

// The product's hosts: configuration values of its server record.
constexpr const char* kWgHost = "wg.vendrel-global.test";
constexpr const char* kPreHost = "pre.vendrel-global.test";
constexpr const char* kProductionHost = "api.vendrel-global.test";

}  // namespace

// With three hosts the index goes 0, 1, 2 and back to 0; a count of zero gives 0 instead of a
// division by zero.
void PlatformServerConfig::MoveHostIndex() {
    const std::int32_t count = OptionalHostCount();
    _currentHostIndex = count > 0 ? (_currentHostIndex + 1) % count : 0;
}

PlatformServerConfig_Corsabel::PlatformServerConfig_Corsabel() : PlatformServerConfig_Corsabel({kProductionHost}) {}

PlatformServerConfig_Corsabel::PlatformServerConfig_Corsabel(std::vector<std::string> productionHosts)
    : _productionHostList(std::move(productionHosts)) {
    // ProductionHost indexes the list unchecked, so it must never be empty.
    if (_productionHostList.empty()) _productionHostList.emplace_back(kProductionHost);
}

std::string PlatformServerConfig_Corsabel::WgHost() const { return kWgHost; }
std::string PlatformServerConfig_Corsabel::PreHost() const { return kPreHost; }

std::string PlatformServerConfig_Corsabel::ProductionHost() const {
    return _productionHostList[static_cast<std::size_t>(_currentHostIndex)];
}

// Any host in the list counts, not just the one the index points at.
bool PlatformServerConfig_Corsabel::IsProductionHost(std::string_view host) const {
    return std::find(_productionHostList.begin(), _productionHostList.end(), host) != _productionHostList.end();
}

PlatformServerConfig& ServerHostConfig::PlatformServer() {
    if (!s_platformServer) {
        s_platformServer = Services::Get<IHostSettings>().ServerHostConfig();
        if (!s_platformServer) s_platformServer = std::make_unique<PlatformServerConfig_Corsabel>();
    }
    return *s_platformServer;
}

HostEnvironment ServerHostConfig::GetHostEnvironment() {
    return GetHostEnvironment(Services::Get<IHostSettings>().GetInUseServerHost());
}

HostEnvironment ServerHostConfig::GetHostEnvironment(std::string_view host) {
    PlatformServerConfig& record = PlatformServer();
    if (record.IsProductionHost(host)) return HostEnvironment::Production;
    if (host == record.PreHost()) return HostEnvironment::Pre;
    return HostEnvironment::Wg;
}

void ServerHostConfig::MoveToNextHost() {
    PlatformServer().MoveHostIndex();
    Services::Get<IHostSettings>().SetupCgi();
}

ISLAND_PROCESS_STATE("ServerHostConfig", &ServerHostConfig::Reset);

// References obtained from PlatformServer() dangle after this; its next call makes a new record.
void ServerHostConfig::Reset() {
    s_platformServer.reset();
}

}  // namespace game
