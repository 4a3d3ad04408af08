#pragma once
// One model component per species: its id, set when it is created, its detail entrance
// and its skills in attacks and raids (UseSkill, ShowTime; PetSkills.cpp). The species'
// parts (the eel's head and glow, the turtle's collider, the shark's mesh) are children
// of the model asset found by name when the model is created.

#include <memory>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "features/pet/PetModel.h"
#include "features/pet/StarFishRepair.h"

namespace engine {
struct Mesh;
}  // namespace engine
namespace game {
class Island;
}

namespace game::pet {

class GoldFish final : public PetModel {
public:
    engine::Routine PlayUIDetailShowMotion() override;
    void PlayUIDetailShowMotion(engine::Vector3 startPos, float startScale, float duration) override;
    // In front of the game camera for the raid; the raid removes it when it goes back.
    engine::Routine UseSkill(SkillArgs ht, StepCallbacks actNodeCallback) override;
    // The goldfish has no entrance: throws.
    engine::Routine ShowTime() override;
    void Move2StealTargetPos();
    engine::Routine DripCoins();

protected:
    void OnCreated() override;
};

class ElectricEel final : public PetModel {
public:
    static inline const engine::Vector3 WaterPosition{15.74f, -3.94f, -16.55f};
    static constexpr float WaterScale = 0.02318598f;
    static inline const engine::Vector3 WaterAngles{0, 88.498f, 0};
    static constexpr const char* LightnessName = "_Lightness";

    engine::Routine PlayUIDetailShowMotion() override;
    // The strike at "pos" (a Vector3), calling the four step callbacks on the way.
    engine::Routine UseSkill(SkillArgs ht, StepCallbacks actNodeCallback) override;
    // The eel takes the cannon's place in the water.
    engine::Routine ShowTime() override;
    // Destroys the eel and brings the cannon shell back.
    void CancelSkill() override;
    void HideAttackEffect(engine::GameObject* light);
    // Shows the water splash under the head; one splash object for every call.
    engine::Routine SetSplashPos();

    engine::Ref<engine::GameObject> elec;
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::Transform> camFollower;
    engine::Ref<engine::GameObject> attackEffectOnBody;
    engine::Ref<engine::GameObject> attackTar;
    engine::Ref<engine::anim::Animator> animAttackLight;
    engine::Ref<engine::GameObject> splash;

protected:
    void OnCreated() override;
    // Replaces the base's: the strike's parts hidden, the glow off.
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void SetLightness(float value);
};

class Turtle final : public PetModel {
public:
    static inline const engine::Vector3 attckPosition{0, 1.3f, -0.86561f};
    // From coming into view to its end: 0.2 + 0.716 + 2.117 + 3.
    static constexpr float StaySeconds = 6.033f;

    engine::Routine PlayUIDetailShowMotion() override;
    // "delay" (a float) seconds, then the turtle rises in front of the shot, blocks it
    // with its collider and goes.
    engine::Routine UseSkill(SkillArgs ht, StepCallbacks actNodeCallback) override;
    // The rise into place; ends at once.
    engine::Routine ShowTime() override;
    void PlayAnimScale();
    void StopAnimScale();

    engine::Ref<engine::anim::Animator> animScale;

protected:
    void OnCreated() override;
};

class Octopus final : public PetModel {
public:
    static constexpr float ExtraDelay = 4;
    // Nothing in the raid answers the skill request on success; past this the wait ends
    // as a failure.
    static constexpr float SkillRequestTimeLimit = 10;

    engine::Routine PlayUIDetailShowMotion() override;
    // The raid's first pick, with input blocked until the request is answered and the
    // octopus has risen (or, on failure, gone).
    engine::Routine UseSkill(SkillArgs ht, StepCallbacks actNodeCallback) override;
    engine::Routine UseSkillInternal(SkillArgs ht);
    // The rise to the raided island.
    engine::Routine ShowTime() override;
    void SetIslandIndex(const Json& json);
    engine::Routine OnSelected();

    int islandIndex = 0;
    engine::Ref<engine::Transform> _trans;
    engine::Ref<engine::Transform> _effect;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Vector3 SplashPoint() const;
};

class Starfish final : public PetModel {
public:
    static constexpr const char* LogTag = "Starfish";
    static constexpr const char* RepairEffectPath = "Sync/Sync_Pet{0}/BuildingRepair";
    static constexpr float AppearScale = 0.03703431f;

    engine::Routine PlayUIDetailShowMotion() override;
    // "repairList" (std::vector<StarFishRepair>) on "island" (Island*); with "modelPos"
    // (a Vector3) the starfish shows itself there first (attack), without it the repair
    // plays at once (own island) and the skill ends when every repair has.
    engine::Routine UseSkill(SkillArgs ht, StepCallbacks actNodeCallback) override;
    engine::Routine ShowTime() override;
    void OnAttackStatusChange(const AttackStatus& status);
    // One building's repair, on the shared routine host; outlives the starfish.
    static engine::Routine Repair(engine::Ref<Island> island, StarFishRepair repair, float delay, int petId);

    engine::Vector3 modelPos{};
    std::vector<StarFishRepair> repairList;
    engine::Ref<Island> island;
    bool _isAttackCamBack = false;

protected:
    void OnCreated() override;
};

class Shark final : public PetModel {
public:
    engine::Routine PlayUIDetailShowMotion() override;
    // The shark itself acts nowhere: both end at once.
    engine::Routine UseSkill(SkillArgs ht, StepCallbacks actNodeCallback) override;
    engine::Routine ShowTime() override;

protected:
    void OnCreated() override;
};

// The snowball: a passive pet shown in windows only, with the base's detail entrance;
// it acts in no attack or raid, so both skills end at once.
class SnowBall final : public PetModel {
public:
    engine::Routine UseSkill(SkillArgs ht, StepCallbacks actNodeCallback) override;
    engine::Routine ShowTime() override;

protected:
    void OnCreated() override;
};

// The shark as the attack's cannon shell: its own asset, the base's entrance, hidden
// from creation; it lends its mesh and texture to the shell.
class SharkShell final : public PetModel {
public:
    static constexpr float ShellScale = 220;

    engine::Routine UseSkill(SkillArgs ht, StepCallbacks actNodeCallback) override;
    engine::Routine ShowTime() override;

    std::shared_ptr<engine::Mesh> _mesh;
    std::shared_ptr<engine::assets::Texture2D> _mainTexture;

protected:
    void OnCreated() override;
};

// A separate, empty component of the model assets.
class PetSwim final : public engine::Component {};

}  // namespace game::pet
