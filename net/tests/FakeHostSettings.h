#pragma once
// Build settings as a test sets them: a record of chosen production hosts, a host in use,
// and a count of base-address rebuilds. Provided for the fixture's life.

#include <memory>
#include <string>
#include <vector>

#include "core/Services.h"
#include "net/IHostSettings.h"
#include "net/ServerHostConfig.h"

namespace game::test {

class FakeHostSettings final : public IHostSettings {
public:
    FakeHostSettings() {
        Services::Remove<IHostSettings>();
        Services::Provide<IHostSettings>(*this, this);
    }
    ~FakeHostSettings() override { Services::RemoveAllFor(this); }

    std::unique_ptr<PlatformServerConfig> ServerHostConfig() override {
        if (productionHosts.empty()) return nullptr;
        return std::make_unique<PlatformServerConfig_Corsabel>(productionHosts);
    }
    std::string GetInUseServerHost() override { return inUse; }
    void SetupCgi() override { ++setups; }

    // Empty: the product's record.
    std::vector<std::string> productionHosts;
    std::string inUse;
    int setups = 0;
};

}  // namespace game::test
