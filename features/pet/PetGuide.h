#pragma once
// The forced guide of the pets' unlock (id 1): the unlock reward, a spin that leads to a
// raid, the octopus's skill in the raid, then the pet window: carrying the octopus, its
// details, feeding it and levelling it up. Every exit raises "FucUnlockGuideComplete"
// for the unlock flow. It reports no finish of its own: the server's guide mark says
// whether it is done. It ends early after a spin that is not a raid, without the
// octopus, when a target it points at is missing, or when a prop's quick purchase
// opens.

#include <memory>

#include "core/JsonUtils.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game {
class RewardDisplayInfo;
}

namespace game::pet {

class PetGuide : public ForceGuideBase {
public:
    static constexpr int OctopusId = 4;
    static constexpr float StepPause = 0.5f;
    static constexpr float CarryPause = 0.7f;
    static constexpr float ConfirmPause = 0.3f;
    static constexpr float CarriedPause = 1.0f;
    static constexpr int UnlockDialog = 35;
    static constexpr int SkillDialog = 30;
    static constexpr int CarryDialog = 32;
    static constexpr int HeartDialog = 33;
    static constexpr int LevelUpDialog = 34;

    PetGuide() : ForceGuideBase(GuideID::Pet) {}

    // The pet feature sets it when the player feeds a pet while the guide runs; it
    // stays set for the rest of the run.
    static inline bool feedingFinished = false;
    // Whether the raid's seabed entry effect showed while the guide ran (the guide
    // engine keeps the flag).
    static bool uiEnterEffectShow();

    // The unlock reward to show first, from a reward document or a ready record.
    static void SetUnlockResult(const Json& data);
    static void SetUnlockResult(std::shared_ptr<RewardDisplayInfo> info);
    static const std::shared_ptr<RewardDisplayInfo>& UnlockReward() { return _rewardInfo; }

    engine::Routine MainGuide() override;
    void Exit() override;
    void StopAudio();
    engine::Routine CloseComponentsWhenTouch();

    // Makes guide id 1 build this guide.
    static void Register();

private:
    engine::Routine Gudie();
    engine::Routine GuideNewPetNew();
    engine::Routine UseOctopusNew();
    engine::Routine GuideCheckPetNew();
    engine::Routine CheckPetNew();
    engine::Routine Guide2CarryNew();
    engine::Routine Wait4ClickSocketNew(engine::Transform* area);
    engine::Routine Wait4CarryNew(engine::Transform* card);
    engine::Routine GuideToSecondaryPanelNew();
    engine::Routine GuidePetInfoNew();
    // Registers the object under the target, or drops the target when there is none,
    // so that a step on it ends the guide.
    static void Point(GuideTargetID id, engine::Transform* trans);

    static inline std::shared_ptr<RewardDisplayInfo> _rewardInfo;
};

}  // namespace game::pet
