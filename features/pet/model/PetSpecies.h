#pragma once
// One model component per species: its id, set when it is created, and its detail
// entrance. Their skills in attacks and raids (UseSkill, ShowTime) are the species
// skills' and end at once here.

#include "features/pet/model/PetModel.h"

namespace engine {
class GameObject;
}

namespace game::pet {

// The skills of the species land with the attack's pet skills; until then a skill
// routine ends at once (logged).
class PetSpeciesModel : public PetModel {
public:
    engine::Routine UseSkill(SkillArgs ht, StepCallbacks actNodeCallback) override;
    engine::Routine ShowTime() override;
};

class GoldFish final : public PetSpeciesModel {
public:
    engine::Routine PlayUIDetailShowMotion() override;
    void PlayUIDetailShowMotion(engine::Vector3 startPos, float startScale, float duration) override;

protected:
    void OnCreated() override;
};

class ElectricEel final : public PetSpeciesModel {
public:
    engine::Routine PlayUIDetailShowMotion() override;
    // The eel's electric glow, shown by its entrance; found when it is created.
    engine::Ref<engine::GameObject> elec;

protected:
    void OnCreated() override;
    // The eel keeps its own enabling (its skill state lives there): rest values only.
    void OnEnabled() override;
};

class Turtle final : public PetSpeciesModel {
public:
    engine::Routine PlayUIDetailShowMotion() override;

protected:
    void OnCreated() override;
};

class Octopus final : public PetSpeciesModel {
public:
    static constexpr float ExtraDelay = 4;
    engine::Routine PlayUIDetailShowMotion() override;

protected:
    void OnCreated() override;
};

class Starfish final : public PetSpeciesModel {
public:
    engine::Routine PlayUIDetailShowMotion() override;

protected:
    void OnCreated() override;
};

class Shark final : public PetSpeciesModel {
public:
    engine::Routine PlayUIDetailShowMotion() override;

protected:
    void OnCreated() override;
};

// The shark as the attack's cannon shell: its own asset, the base's entrance.
class SharkShell final : public PetSpeciesModel {
protected:
    void OnCreated() override;
};

// A separate, empty component of the model assets.
class PetSwim final : public engine::Component {};

}  // namespace game::pet
