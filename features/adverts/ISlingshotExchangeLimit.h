#pragma once
// The slingshot game's exchange limit, which the subsidy "slingshotRewardLimit" raises;
// the event sits above the scene subsidies. Unprovided: no limit to raise.

#include <cstdint>
#include <string_view>

namespace game {

class ISlingshotExchangeLimit {
public:
    static constexpr std::string_view ServiceName = "ISlingshotExchangeLimit";
    static ISlingshotExchangeLimit& Null();
    virtual ~ISlingshotExchangeLimit() = default;

    virtual std::int32_t MaxExchangeGiftCount() = 0;
    virtual void SetExchangeLimit(std::int32_t max) = 0;
};

}  // namespace game
