#include "features/reward/RewardCollectEffect.h"

#include "features/reward/RewardDataStageEventHandler.h"

namespace game {

engine::Routine RewardCollectEffect::ShowRewardEffect(std::shared_ptr<const RewardData> reward, bool /*needWait*/) {
    if (!reward) co_return;
    // No screen registers a fly target yet: every entry lands at once.
    for (const RewardDetailPtr& entry : reward->DetailRwardList)
        if (entry) RewardDataStageEventHandler::Instance().OnRewardDisplay(*entry);
}

}  // namespace game
