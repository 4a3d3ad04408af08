/*
 * Answers the settings-host calls while no client has provided the service: each override passes
 * its own name to Missing, and the yes/no and number calls hand back false and 0, so a caller
 * asking AllowsConsole finds the debug console closed.
 */
#include "features/settings/ISettingsHost.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullSettingsHost final : public NullService<ISettingsHost> {
public:
    bool AllowsConsole() override { return Missing("AllowsConsole", false); }
    std::string CurrentPlatformName() override { return Missing<std::string>("CurrentPlatformName"); }
    void SetCustomServerHost(const std::string&) override { Missing("SetCustomServerHost"); }
    std::string TestHost() override { return Missing<std::string>("TestHost"); }
    std::string PreHost() override { return Missing<std::string>("PreHost"); }
    std::string ProductionHost() override { return Missing<std::string>("ProductionHost"); }
    void ReloginByLastLoginType() override { Missing("ReloginByLastLoginType"); }
    int VersionCode() override { return Missing("VersionCode", 0); }
};

}  // namespace

ISettingsHost& ISettingsHost::Null() { return NullInstance<NullSettingsHost>(); }
ISLAND_SERVICE(ISettingsHost);

}  // namespace game
