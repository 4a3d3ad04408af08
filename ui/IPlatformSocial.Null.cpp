/*
 * Fallback for the platform manager, which sends nothing and never runs an invitation's callback.
 */
#include "ui/IPlatformSocial.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullPlatformSocial final : public NullService<IPlatformSocial> {
public:
    // Returns an empty entry rather than null, so its fields can be read directly.
    ShareSwitchConfigPtr GetShareSwitchConfig(ShareType) override {
        return Missing("GetShareSwitchConfig", std::make_shared<const EmptyShareSwitchConfig>());
    }
    void Invite(ShareParam) override { Missing("Invite"); }
};

}  // namespace

IPlatformSocial& IPlatformSocial::Null() { return NullInstance<NullPlatformSocial>(); }
ISLAND_SERVICE(IPlatformSocial);

}  // namespace game
