#pragma once
// The reward coefficient of an island (coins of rewards and prices scale with it). The
// island configuration that holds it lies above the rewards, so the island feature
// provides it; unprovided, every island's coefficient is 1.

#include <string_view>

namespace game {

class IIslandCoefficient {
public:
    static constexpr std::string_view ServiceName = "IIslandCoefficient";
    static IIslandCoefficient& Null();
    virtual ~IIslandCoefficient() = default;

    virtual float GetCoefficient(int islandId) = 0;
};

}  // namespace game
