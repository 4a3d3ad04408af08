/*
 * Supplies the stand-by reward display, a function-local static built on first use, which logs the
 * query and answers false so nothing waits on it.
 */
#include "state/IRewardDisplay.h"

#include "core/Services.h"

namespace game {

namespace {

class NullRewardDisplay final : public IRewardDisplay {
public:
    bool IsDisplayingReward() override {
        Services::LogMissing(ServiceName, "IsDisplayingReward");
        return false;
    }
};

}  // namespace

IRewardDisplay& IRewardDisplay::Null() {
    static NullRewardDisplay null;
    return null;
}
ISLAND_SERVICE(IRewardDisplay);

}  // namespace game
