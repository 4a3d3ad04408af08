// The reporter's calls into the SDK context: plugins, start-up, player login and logout.

#include <map>
#include <string>

#include "core/ISessionState.h"
#include "core/Services.h"
#include "core/KTDebug.h"
#include "core/UserData.h"
#include "net/ISupportDesk.h"
#include "net/PivotraNetworkReporter.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/logger/KTLoggerPlugin.h"

namespace game {

void PivotraNetworkReporter::AddPivotraNetStatPlugin() {
    auto& context = pivotra::PivotraContext::Instance();
    context.AddPlugin<pivotra::KTLoggerPlugin>();
    // The statistics plugin is not built yet: until it is, SetNetStat takes what it
    // would supply.
    KTDebug::LogWarning(LogTag, "NetStatPlugin is not built yet; network statistics go nowhere");
}

void PivotraNetworkReporter::StartPivotraNetReport() { pivotra::PivotraContext::Instance().StartUp(); }

void PivotraNetworkReporter::ReportLogin() {
    const std::map<std::string, std::string> parameters{{"Platform", PlatformText}, {"Environment", EnvironmentText()}};
    const auto user = Services::Get<ISessionState>().userData();
    pivotra::PivotraContext::Instance().OnGamePlayerLogin(std::to_string(user ? user->uid : 0), parameters);
    Services::Get<ISupportDesk>().OnGamePlayerLogin(user);
}

void PivotraNetworkReporter::ReportLogout() {
    pivotra::PivotraContext::Instance().OnGamePlayerLogout();
    Services::Get<ISupportDesk>().OnGamePlayerLogout();
}

}  // namespace game
