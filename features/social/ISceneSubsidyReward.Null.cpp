#include "features/social/ISceneSubsidyReward.h"

#include "core/Services.h"

namespace game {

namespace {

class NullSceneSubsidyReward final : public ISceneSubsidyReward {
public:
    engine::Routine GetReward(const SocialShareSubsidy&, bool) override {
        Services::LogMissing(ServiceName, "GetReward");
        co_return;
    }
};

}  // namespace

ISceneSubsidyReward& ISceneSubsidyReward::Null() {
    static NullSceneSubsidyReward null;
    return null;
}
ISLAND_SERVICE(ISceneSubsidyReward);

}  // namespace game
