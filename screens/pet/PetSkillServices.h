#pragma once
// What the attack and the reward display ask of the pets, served from here: the skill
// bar and the pet in use, the eel's strike, the turtle, the starfish and the experience
// of a result, the extra reward (IAttackPets); the pet in use for the island's shield
// (IAttackPetChoice); the trial-card window and the pet reward's hook
// (IRewardPetWindows). A component on the managers' object; it withdraws them when it
// goes, and a logout forgets the bar's kept ids and the pet in use.

#include <any>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "features/attack/AttackPets.h"
#include "features/island/scene/IslandSceneHosts.h"
#include "features/reward/SpecialRewardWindows.h"

namespace pb {
enum LoginType : int;
}  // namespace pb

namespace game::pet {

class PetSkillServices : public GameComponent,
                         public IAttackPets,
                         public IAttackPetChoice,
                         public IRewardPetWindows {
public:
    static constexpr float TurtleDelay = 0.7f;
    static inline const engine::Vector3 StarfishPosition{15.16f, -4.15f, -15.16f};

    void Awake() override;
    void OnComponentDestroy() override;

    // ---- IAttackPets ----
    bool IsUsingAnyPet() override;
    bool IsPlayingEffect() override;
    bool IsUsingPet(int petId) override;
    void ShowSkills(bool attackPets) override;
    void HideSkills() override;
    void DestroySkills() override;
    void CleanUsing() override;
    void ShowExtraReward() override;
    engine::Routine UseEelSkill(engine::Vector3 worldPos, AttackEelSteps steps) override;
    void ShowTurtleSkill(engine::Transform* parent) override;
    engine::GameObject* MakeEffect(int petId, engine::Transform* parent) override;
    engine::Routine GainExp(std::shared_ptr<const pb::PetItem> petData, std::int64_t stars) override;
    void PetRepair(Island& island, int buildingIndex, float hpFrom, float hpTo) override;
    bool CanUseSkill(int petId) override;
    bool IsSkillBarActive() override;
    engine::Transform* GetSkillOption(int petId) override;

    // ---- IAttackPetChoice ----
    // The pet whose skill is in use in this attack or raid (0: none).
    int ChosenPet() override;

    // ---- IRewardPetWindows ----
    engine::Routine OnPetRewardDisplay(RewardDetailPtr reward) override;
    engine::Routine ShowPetTrialCard(RewardDetailPtr reward) override;

private:
    void OnLogout(const ::pb::LoginType&);
};

}  // namespace game::pet
