#include "ui/IPlatformSocial.h"

#include "core/Services.h"

namespace game {

namespace {

class NullPlatformSocial final : public IPlatformSocial {
public:
    ShareSwitchConfigPtr GetShareSwitchConfig(ShareType) override {
        Services::LogMissing(ServiceName, "GetShareSwitchConfig");
        return std::make_shared<const EmptyShareSwitchConfig>();
    }
    void Invite(ShareParam) override { Services::LogMissing(ServiceName, "Invite"); }
};

}  // namespace

IPlatformSocial& IPlatformSocial::Null() {
    static NullPlatformSocial null;
    return null;
}
ISLAND_SERVICE(IPlatformSocial);

}  // namespace game
