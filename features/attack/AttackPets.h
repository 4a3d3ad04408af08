#pragma once
// What the attack and the raid ask of the pet skills, which sit beside them: whether a
// pet is in use, whether a skill's effect is playing (taps on the raid's picks wait for
// it), the skill bar shown while a building is chosen, and the strikes of the pets that
// act in an attack. Until the skill bar provides them, no pet is in use, no bar shows
// and a strike ends at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace pb {
class PetItem;
}

namespace game {

class Island;

// The moments of the electric eel's strike, called by the eel's skill in this order.
struct AttackEelSteps {
    std::function<void()> moveCamera;
    std::function<void()> shield;
    std::function<void()> turtleDefend;
    std::function<void()> hit;
};

class IAttackPets {
public:
    static constexpr std::string_view ServiceName = "IAttackPets";
    static IAttackPets& Null();
    virtual ~IAttackPets() = default;

    static constexpr int ElectricEelId = 2;
    static constexpr int TurtleId = 3;
    static constexpr int SharkId = 6;

    virtual bool IsUsingAnyPet() = 0;
    virtual bool IsPlayingEffect() = 0;
    // The pet chosen for this attack (the shark, 6, turns the building buttons to gold).
    virtual bool IsUsingPet(int petId) = 0;

    // The skill bar with the pets that act in attacks (or, `attackPets` false, without a
    // pet list); hidden, destroyed, and the chosen pet cleared. A provider without a bar
    // leaves these as they are.
    virtual void ShowSkills(bool /*attackPets*/) {}
    virtual void HideSkills() {}
    virtual void DestroySkills() {}
    virtual void CleanUsing() {}
    // The pet model's extra reward shown at the result.
    virtual void ShowExtraReward() {}
    // The chosen eel's skill aimed at `worldPos`, running its steps; without an eel model
    // the steps run at once, in order.
    virtual engine::Routine UseEelSkill(engine::Vector3 worldPos, AttackEelSteps steps);
    // The turtle that blocks the shot, under `parent` (the attack scene).
    virtual void ShowTurtleSkill(engine::Transform* /*parent*/) {}
    // A copy of a pet's effect under `parent`, or none.
    virtual engine::GameObject* MakeEffect(int /*petId*/, engine::Transform* /*parent*/) { return nullptr; }
    // The pet of a result gaining `stars` as experience, its window shown until closed.
    virtual engine::Routine GainExp(std::shared_ptr<const pb::PetItem> petData, std::int64_t stars);
    // The starfish repairing the hit building of a result: the building's health goes
    // from `hpFrom` to `hpTo` (0-based `buildingIndex`).
    virtual void PetRepair(Island& /*island*/, int /*buildingIndex*/, float /*hpFrom*/, float /*hpTo*/) {}

    // What the guides of the attack and the pets read: whether a pet's skill can be used
    // now (the feature open, the pet owned or on trial, its mana enough), whether the
    // skill bar popup is up, and the bar's option of a pet (null when not shown).
    virtual bool CanUseSkill(int /*petId*/) { return false; }
    virtual bool IsSkillBarActive() { return false; }
    virtual engine::Transform* GetSkillOption(int /*petId*/) { return nullptr; }
};

}  // namespace game
