/*
 * Stands in for the puzzle while none is provided: setting the limit does nothing, and reading it
 * gives nullopt, which callers can tell from a limit of 0.
 */
#include "core/NullService.h"
#include "features/adverts/IPuzzleRewardLimit.h"

namespace game {

namespace {

class NullPuzzleRewardLimit final : public NullService<IPuzzleRewardLimit> {
public:
    std::optional<std::int32_t> RewardLimit() override { return Missing("RewardLimit", std::nullopt); }
    void SetRewardLimit(std::int32_t) override { Missing("SetRewardLimit"); }
};

}  // namespace

IPuzzleRewardLimit& IPuzzleRewardLimit::Null() { return NullInstance<NullPuzzleRewardLimit>(); }

ISLAND_SERVICE(IPuzzleRewardLimit);

}  // namespace game
