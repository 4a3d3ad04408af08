/*
 * Stands in for the share rewards while no provider is set: a reward lookup gives null, and a
 * claim reports false through its callback.
 */
#include "features/rank/IShareRewards.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullShareRewards final : public NullService<IShareRewards> {
public:
    std::shared_ptr<ShareReward> GetRewardConfig(const std::string&, const std::string&, bool) override {
        return Missing("GetRewardConfig", nullptr);
    }
    engine::Routine RequestShareReward(std::string, std::string, std::function<void(bool)> callback) override {
        Missing("RequestShareReward");
        // An empty callback is allowed; calling one unchecked would throw std::bad_function_call.
        if (callback) callback(false);
        co_return;
    }
};

}  // namespace

IShareRewards& IShareRewards::Null() { return NullInstance<NullShareRewards>(); }
ISLAND_SERVICE(IShareRewards);

}  // namespace game
