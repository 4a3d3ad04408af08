#pragma once
// The base of every 3D pet model: the motion triggers, the drag rotation with its
// spring-back, the placement in a window's view, the detail entrance, the handshake of
// a skill request ("PetUseSkill") and the extra reward shown after an attack. Callers
// make a copy of the model asset (PetMgr::GetModel) and take this component from it.
// Each species sets its id when it is created and overrides what it needs.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/EventNames.h"
#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {
class GameAssetRequest;
}

namespace game::pet {

enum class MotionType : std::int32_t { idle = 0, happy = 1, swim = 2, skill = 3, special = 4 };

class PetModel : public GameComponent {
public:
    using SkillArgs = std::map<std::string, std::any>;
    using StepCallbacks = std::vector<std::function<void()>>;

    static constexpr const char* ExtraRewardPath = "Sync/Sync_Pet{0}/ExtraReward";
    static constexpr const char* ExtraEffectPath = "Sync/Sync_Pet/Effect";
    static constexpr auto UseSkillEvent = EventNames::PetUseSkill;
    static constexpr float RotateBackSpeed = 500;  // degrees per second
    static constexpr float RestAngle = 5;
    // The longest an extra-reward show waits for its animation's end.
    static constexpr float ExtraRewardTimeLimit = 8;
    static inline const engine::Vector3 HiddenPosition{0, 1000, 0};

    void Awake() final;
    void OnEnable() final;
    void OnComponentDestroy() final;

    // ---- motions ----
    void PlayIdleMotion() { Trigger("Idle"); }
    void PlayHappyMotion() { Trigger("Happy"); }
    void PlaySwimMotion() { Trigger("Swim"); }
    void PlaySpecialMotion() { Trigger("Special"); }
    void PlaySkillMotion() { Trigger("Skill"); }
    bool IsPlayingHappy() const;
    // Happy motion, then 3 s.
    engine::Routine ShowClickMotion();
    // The species' detail entrance; the base's is the shark shell's.
    virtual engine::Routine PlayUIDetailShowMotion();
    // The entrance mechanics: from the start placement to the detail placement.
    virtual void PlayUIDetailShowMotion(engine::Vector3 startPos, float startScale, float duration);

    // ---- drag rotation ----
    void OnRotate(float r);
    void RotateBack();
    void StopRotateBack();
    // Springing back, or within RestAngle degrees of rest.
    bool IsRotatingBack() const;

    // The card (false) or detail (true) placement; stops its routines and tweens.
    void SetTexturePosition(bool isModel);

    // ---- skill request ----
    void InitAndListenSkillRequest();
    // The server's answer code to the skill's request: 0 is a success.
    void OnUseSkillResult(const std::int32_t& ret);

    // ---- extra reward ----
    engine::Routine LoadExtraModel();
    engine::Routine ShowExtraReward(engine::Transform* parent);

    // ---- species skills ----
    virtual engine::Routine UseSkill(SkillArgs ht, StepCallbacks actNodeCallback) = 0;
    virtual engine::Routine ShowTime() = 0;
    virtual void CancelSkill() {}

    // Set by the species when it is created.
    int id = 0;
    engine::anim::Animator* animator = nullptr;
    engine::Vector3 imgPos{};
    engine::Vector3 detailImgPos{};
    engine::Vector3 imgAngles{};
    float imgScale = 1;
    float detailScale = 1;
    float rotate = 0;
    bool isRotatingBack = false;
    engine::RoutineHandle _cRotate;
    bool Holding = false;
    bool isUseRequestBack = false;
    bool useSkillSucc = false;
    std::shared_ptr<GameAssetRequest> _request;
    std::shared_ptr<GameAssetRequest> _requestEffect;
    engine::Ref<engine::GameObject> _extraReward;
    engine::Ref<engine::GameObject> _extraEffect;
    float _extraDelay = 0;
    float _extraEffectDelay = 0;

protected:
    // The species' hooks; the base's creation finds the animator and parks the model at
    // HiddenPosition, its enabling returns the rotation to rest.
    virtual void OnCreated();
    virtual void OnEnabled();
    virtual void OnDestroyed() {}
    void ResetRotation();

private:
    void Trigger(const char* name);
    engine::Routine RotatingBack();
    void OnExtraAnimationEvent(const engine::anim::AnimationEvent& event);
    void ReleaseExtra();

    bool _extraAnimationDone = false;
};

}  // namespace game::pet
