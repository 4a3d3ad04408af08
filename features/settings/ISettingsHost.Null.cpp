#include "features/settings/ISettingsHost.h"

#include "core/Services.h"

namespace game {

namespace {

class NullSettingsHost final : public ISettingsHost {
public:
    bool AllowsConsole() override {
        Services::LogMissing(ServiceName, "AllowsConsole");
        return false;
    }
    std::string CurrentPlatformName() override {
        Services::LogMissing(ServiceName, "CurrentPlatformName");
        return {};
    }
    void SetCustomServerHost(const std::string&) override { Services::LogMissing(ServiceName, "SetCustomServerHost"); }
    std::string TestHost() override {
        Services::LogMissing(ServiceName, "TestHost");
        return {};
    }
    std::string PreHost() override {
        Services::LogMissing(ServiceName, "PreHost");
        return {};
    }
    std::string ProductionHost() override {
        Services::LogMissing(ServiceName, "ProductionHost");
        return {};
    }
    void ReloginByLastLoginType() override { Services::LogMissing(ServiceName, "ReloginByLastLoginType"); }
    int VersionCode() override {
        Services::LogMissing(ServiceName, "VersionCode");
        return 0;
    }
};

}  // namespace

ISettingsHost& ISettingsHost::Null() {
    static NullSettingsHost null;
    return null;
}
ISLAND_SERVICE(ISettingsHost);

}  // namespace game
