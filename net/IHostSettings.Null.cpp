#include "net/IHostSettings.h"

#include "core/Services.h"
#include "net/ServerHostConfig.h"

namespace game {

namespace {
class NullHostSettings final : public IHostSettings {
public:
    std::unique_ptr<PlatformServerConfig> ServerHostConfig() override {
        Services::LogMissing(ServiceName, "ServerHostConfig");
        return nullptr;
    }
    std::string GetInUseServerHost() override {
        Services::LogMissing(ServiceName, "GetInUseServerHost");
        return {};
    }
    void SetupCgi() override { Services::LogMissing(ServiceName, "SetupCgi"); }
};
}  // namespace

IHostSettings& IHostSettings::Null() {
    static NullHostSettings null;
    return null;
}
ISLAND_SERVICE(IHostSettings);

}  // namespace game
