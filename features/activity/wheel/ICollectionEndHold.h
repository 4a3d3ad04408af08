#pragma once
// What a wheel collection run's end waits for before it lets the spin button go: the
// island championship's rank rise, which lives above the wheel. Until the championship
// provides it, nothing holds the end.

#include <string_view>

namespace game::activity {

class ICollectionEndHold {
public:
    static constexpr std::string_view ServiceName = "ICollectionEndHold";
    static ICollectionEndHold& Null();
    virtual ~ICollectionEndHold() = default;

    virtual bool IsHolding() = 0;
};

}  // namespace game::activity
