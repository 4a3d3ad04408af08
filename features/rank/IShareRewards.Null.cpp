#include "features/rank/IShareRewards.h"

#include "core/Services.h"

namespace game {

namespace {

class NullShareRewards final : public IShareRewards {
public:
    std::shared_ptr<ShareReward> GetRewardConfig(const std::string&, const std::string&, bool) override {
        Services::LogMissing(ServiceName, "GetRewardConfig");
        return nullptr;
    }
    engine::Routine RequestShareReward(std::string, std::string, std::function<void(bool)> callback) override {
        Services::LogMissing(ServiceName, "RequestShareReward");
        if (callback) callback(false);
        co_return;
    }
};

}  // namespace

IShareRewards& IShareRewards::Null() {
    static NullShareRewards null;
    return null;
}
ISLAND_SERVICE(IShareRewards);

}  // namespace game
