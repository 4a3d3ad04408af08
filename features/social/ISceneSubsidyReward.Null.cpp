/*
 * Answers for the subsidy claim while nothing provides it: GetReward ignores the subsidy and
 * returns NullService's routine, so a waiting caller has something to await.
 */
#include "features/social/ISceneSubsidyReward.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullSceneSubsidyReward final : public NullService<ISceneSubsidyReward> {
public:
    engine::Routine GetReward(const SocialShareSubsidy&, bool) override { return MissingRoutine("GetReward"); }
};

}  // namespace

ISceneSubsidyReward& ISceneSubsidyReward::Null() { return NullInstance<NullSceneSubsidyReward>(); }
ISLAND_SERVICE(ISceneSubsidyReward);

}  // namespace game
