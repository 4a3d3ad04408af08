#pragma once
// What the attack and the raid ask of the pet skills, which sit beside them: whether a
// pet is in use, and whether a skill's effect is playing (taps on the raid's picks wait
// for it). Until the skill bar provides them, neither.

#include <string_view>

namespace game {

class IAttackPets {
public:
    static constexpr std::string_view ServiceName = "IAttackPets";
    static IAttackPets& Null();
    virtual ~IAttackPets() = default;

    virtual bool IsUsingAnyPet() = 0;
    virtual bool IsPlayingEffect() = 0;
    // The pet chosen for this attack (the shark, 6, turns the building buttons to gold).
    virtual bool IsUsingPet(int petId) = 0;
};

}  // namespace game
