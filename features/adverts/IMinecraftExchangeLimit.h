#pragma once
// The mining event's exchange limit, which the subsidy "minecraftRewardLimit" raises; the
// event sits above the scene subsidies. Unprovided: no limit to raise.

#include <cstdint>
#include <string_view>

namespace game {

class IMinecraftExchangeLimit {
public:
    static constexpr std::string_view ServiceName = "IMinecraftExchangeLimit";
    static IMinecraftExchangeLimit& Null();
    virtual ~IMinecraftExchangeLimit() = default;

    virtual std::int32_t MaxExchangeGiftCount() = 0;
    virtual void SetMaxExchangeCount(std::int32_t max) = 0;
};

}  // namespace game
