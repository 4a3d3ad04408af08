#pragma once
// What the island scene asks of those above it: the client drives the player's own island
// and vibrates the device, the map drives the visit island, and the attack flow says which
// pet it chose. Until they provide them, the loaded islands stay as built, nothing
// vibrates and no pet is chosen.

#include <string_view>

#include "engine/EngineFwd.h"

namespace game {

class ISelfIslandHost {
public:
    static constexpr std::string_view ServiceName = "ISelfIslandHost";
    static ISelfIslandHost& Null();
    virtual ~ISelfIslandHost() = default;

    // Runs on the loaded main scene's own island: adds what drives it.
    virtual void Decorate(engine::GameObject& island) = 0;
    // The device's short vibration (an attack on the own island).
    virtual void VibrateShort() = 0;
};

class IVisitIslandHost {
public:
    static constexpr std::string_view ServiceName = "IVisitIslandHost";
    static IVisitIslandHost& Null();
    virtual ~IVisitIslandHost() = default;

    // Runs on the loaded main scene's visit island: adds what drives it.
    virtual void Decorate(engine::GameObject& island) = 0;
};

class IAttackPetChoice {
public:
    static constexpr std::string_view ServiceName = "IAttackPetChoice";
    static IAttackPetChoice& Null();
    virtual ~IAttackPetChoice() = default;

    // The pet the attack flow has chosen (0: none).
    virtual int ChosenPet() = 0;
};

}  // namespace game
