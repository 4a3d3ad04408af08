/*
 * Stands in for the host settings when none are provided: the server record comes back null, so a
 * caller tests it before use, and SetupCgi changes no address.
 */
#include "net/IHostSettings.h"

#include "core/NullService.h"
#include "net/ServerHostConfig.h"

namespace game {

namespace {
class NullHostSettings final : public NullService<IHostSettings> {
public:
    std::unique_ptr<PlatformServerConfig> ServerHostConfig() override { return Missing("ServerHostConfig", nullptr); }
    std::string GetInUseServerHost() override { return Missing<std::string>("GetInUseServerHost"); }
    void SetupCgi() override { Missing("SetupCgi"); }
};
}  // namespace

IHostSettings& IHostSettings::Null() { return NullInstance<NullHostSettings>(); }
ISLAND_SERVICE(IHostSettings);

}  // namespace game
