#pragma once
// The puzzle's daily reward limit, which the subsidy "picRewardLimit" raises; the puzzle
// sits above the scene subsidies. Unprovided: no puzzle, nothing to raise.

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

class IPuzzleRewardLimit {
public:
    static constexpr std::string_view ServiceName = "IPuzzleRewardLimit";
    static IPuzzleRewardLimit& Null();
    virtual ~IPuzzleRewardLimit() = default;

    // None while the puzzle has no data.
    virtual std::optional<std::int32_t> RewardLimit() = 0;
    virtual void SetRewardLimit(std::int32_t limit) = 0;
};

}  // namespace game
