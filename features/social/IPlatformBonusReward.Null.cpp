/*
 * Answers for the reward display while nothing provides it: DisplayReward ignores the reward and
 * reports its own name through NullService's Missing.
 */
#include "features/social/IPlatformBonusReward.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullPlatformBonusReward final : public NullService<IPlatformBonusReward> {
public:
    void DisplayReward(const pb::CommonRewardData&) override { Missing("DisplayReward"); }
};

}  // namespace

IPlatformBonusReward& IPlatformBonusReward::Null() { return NullInstance<NullPlatformBonusReward>(); }
ISLAND_SERVICE(IPlatformBonusReward);

}  // namespace game
