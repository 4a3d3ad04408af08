#include "features/social/IPlatformBonusReward.h"

#include "core/Services.h"

namespace game {

namespace {

class NullPlatformBonusReward final : public IPlatformBonusReward {
public:
    void DisplayReward(const pb::CommonRewardData&) override { Services::LogMissing(ServiceName, "DisplayReward"); }
};

}  // namespace

IPlatformBonusReward& IPlatformBonusReward::Null() {
    static NullPlatformBonusReward null;
    return null;
}
ISLAND_SERVICE(IPlatformBonusReward);

}  // namespace game
