#pragma once
// What the jump helper asks of the island championship (the championship provides it).

#include <string_view>

#include "engine/Routine.h"

namespace game {

class IIslandChampionship {
public:
    static constexpr std::string_view ServiceName = "IIslandChampionship";
    static IIslandChampionship& Null();
    virtual ~IIslandChampionship() = default;
    // Opens the championship's window for the running championship.
    virtual engine::Routine Enter() = 0;
};

}  // namespace game
