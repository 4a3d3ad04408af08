#pragma once
// What the free-draw subsidy ("FreeHammyLottery") asks of the lottery board party, which
// sits above the scene subsidies: the cake count, raised by the cakes the video paid.
// Unprovided: no count, nothing to raise.

#include <cstdint>
#include <string_view>

namespace game {

class IFreeDrawCakes {
public:
    static constexpr std::string_view ServiceName = "IFreeDrawCakes";
    static IFreeDrawCakes& Null();
    virtual ~IFreeDrawCakes() = default;

    virtual std::int32_t CakeNum() = 0;
    virtual void UpdateCakeNum(std::int32_t num) = 0;
};

}  // namespace game
