/*
 * Supplies the fallback effect, which flies nothing: it tells the stage event handler of the
 * entries one after another, in list order, and then ends, so there is no flight for needWait to
 * wait for.
 */
#include "features/reward/IRewardCollectEffect.h"

#include "core/NullService.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDataStageEventHandler.h"

namespace game {

namespace {

class NullCollectEffect final : public NullService<IRewardCollectEffect> {
public:
    engine::Routine ShowRewardEffect(std::shared_ptr<const RewardData> reward, bool) override {
        Missing("ShowRewardEffect");
        // Both the reward and single entries may be null and are skipped.
        if (reward)
            for (const RewardDetailPtr& entry : reward->DetailRwardList)
                if (entry) RewardDataStageEventHandler::Instance().OnRewardDisplay(*entry);
        co_return;
    }
};

}  // namespace

IRewardCollectEffect& IRewardCollectEffect::Null() { return NullInstance<NullCollectEffect>(); }
ISLAND_SERVICE(IRewardCollectEffect);

}  // namespace game
