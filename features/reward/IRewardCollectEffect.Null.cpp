#include "features/reward/IRewardCollectEffect.h"

#include "core/Services.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDataStageEventHandler.h"

namespace game {

namespace {

class NullCollectEffect final : public IRewardCollectEffect {
public:
    engine::Routine ShowRewardEffect(std::shared_ptr<const RewardData> reward, bool) override {
        Services::LogMissing(ServiceName, "ShowRewardEffect");
        if (reward)
            for (const RewardDetailPtr& entry : reward->DetailRwardList)
                if (entry) RewardDataStageEventHandler::Instance().OnRewardDisplay(*entry);
        co_return;
    }
};

}  // namespace

IRewardCollectEffect& IRewardCollectEffect::Null() {
    static NullCollectEffect null;
    return null;
}
ISLAND_SERVICE(IRewardCollectEffect);

}  // namespace game
