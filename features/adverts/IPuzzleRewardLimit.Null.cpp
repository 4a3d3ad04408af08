#include "core/Services.h"
#include "features/adverts/IPuzzleRewardLimit.h"

namespace game {

namespace {

class NullPuzzleRewardLimit final : public IPuzzleRewardLimit {
public:
    std::optional<std::int32_t> RewardLimit() override {
        Services::LogMissing(ServiceName, "RewardLimit");
        return std::nullopt;
    }
    void SetRewardLimit(std::int32_t) override { Services::LogMissing(ServiceName, "SetRewardLimit"); }
};

}  // namespace

IPuzzleRewardLimit& IPuzzleRewardLimit::Null() {
    static NullPuzzleRewardLimit instance;
    return instance;
}

ISLAND_SERVICE(IPuzzleRewardLimit);

}  // namespace game
