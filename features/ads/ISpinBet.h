#pragma once
// What the tracker reads of the slot machine above it when a spin ends: the bet
// multiple that spin was played with, whose tier it reports. The slot provides it; until
// then no spin has a tier (logged once).

#include <cstdint>
#include <string_view>

namespace game {

class ISpinBet {
public:
    static constexpr std::string_view ServiceName = "ISpinBet";
    static ISpinBet& Null();
    virtual ~ISpinBet() = default;

    // The bet of the spin that has just ended (the player's choice when none has).
    virtual std::int32_t Multiple() = 0;
};

}  // namespace game
