/*
 * Drives one 3D pet model: its animation triggers, its placement in a window, the spring-back
 * after a drag, and a timed extra-reward show. The engine callbacks forward to virtual hooks, so a
 * species adds its own steps there. Dragging adds up in rotate, and RotateBack starts a routine
 * that unwinds that total frame by frame. For the extra reward, LoadExtraModel has to run first,
 * because ShowExtraReward ends at once without a request. The shows may outlive the model, so they
 * look it up again through a Ref after waiting.
 */
#include "features/pet/PetModel.h"

#include <cmath>
#include <cstdint>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "core/EventCenter.h"
#include "core/JsonUtils.h"
#include "core/KTDebug.h"
#include "core/ScreenAdaptation.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Prefab.h"
#include "features/pet/PetText.h"

namespace game::pet {

namespace {

constexpr const char* Tag = "PetModel";

engine::Vector3 Uniform(float scale) { return {scale, scale, scale}; }

}  // namespace

void PetModel::Awake() { OnCreated(); }

void PetModel::OnEnable() { OnEnabled(); }

// ReleaseExtra runs here and not in the hook, so a species that overrides OnDestroyed without
// calling the base still frees its requests and reward copies.
void PetModel::OnComponentDestroy() {
    ReleaseExtra();
    OnDestroyed();
}

void PetModel::OnCreated() {
    animator = nullptr;
    engine::Transform& root = transform();
    // The search starts at child 0, not at the root: the turtle has a second Animator on its root,
    // which does not know the motion triggers.
    if (root.childCount() > 0) animator = root.GetChild(0)->gameObject().GetComponentInChildren<engine::anim::Animator>(true);
    root.set_position(HiddenPosition);
}

void PetModel::OnEnabled() { ResetRotation(); }

// Resets the bookkeeping only and does not turn the transform; SetTexturePosition and the end of
// RotatingBack set the angles.
void PetModel::ResetRotation() {
    rotate = 0;
    Holding = false;
    isRotatingBack = false;
    _cRotate = {};
}

void PetModel::Trigger(const char* name) {
    if (!animator) return;
    // The detail entrance runs the animator at speed 3, so a motion triggered during it has to go
    // back to normal speed.
    animator->set_speed(1);
    animator->SetTrigger(name);
}

bool PetModel::IsPlayingHappy() const {
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName("Happy");
}

engine::Routine PetModel::ShowClickMotion() {
    PlayHappyMotion();
    co_await engine::Seconds{3};
}

engine::Routine PetModel::PlayUIDetailShowMotion() {
    // Idle comes first because Trigger sets the speed to 1; called after the entrance, it would
    // undo the speed of 3 set there.
    PlayIdleMotion();
    PlayUIDetailShowMotion({3.09f, 0.73f, -9.4f}, 0.427177f, 0.65f);
    co_await engine::Seconds{0.65f};
}

void PetModel::PlayUIDetailShowMotion(engine::Vector3 startPos, float startScale, float duration) {
    if (animator) animator->set_speed(3);
    engine::Transform& t = transform();
    t.set_localScale(Uniform(startScale));
    t.set_localPosition(startPos);
    engine::anim::TweenScale(t, detailScale, duration);
    // The tween can finish after the model is destroyed, so the callback holds a Ref and not this.
    // The click motion starts only on an active model.
    engine::Ref<PetModel> self(this);
    engine::anim::TweenLocalMove(t, detailImgPos, duration).OnComplete([self] {
        PetModel* model = self.get();
        if (!model) return;
        if (model->animator) model->animator->set_speed(1);
        if (model->gameObject().activeInHierarchy()) model->StartRoutine(model->ShowClickMotion());
    });
}

// ---- drag rotation ----

void PetModel::OnRotate(float r) {
    // The model turns by -r while rotate grows by r, so unwinding means turning by the sign of
    // rotate while lowering it.
    transform().Rotate({0, -r, 0});
    rotate += r;
}

void PetModel::RotateBack() {
    isRotatingBack = true;
    Holding = false;
    // Drops whole turns and takes the shorter way back. A drag total of 560 becomes 200, then
    // -160, so the model unwinds 160 degrees, about 0.32 s at RotateBackSpeed, and not 560.
    rotate = std::fmod(rotate, 360.0f);
    if (rotate > 180) rotate -= 360;
    else if (rotate < -180) rotate += 360;
    // A spring-back still running is stopped first, or two routines would lower rotate together.
    _cRotate.Stop();
    _cRotate = StartRoutine(RotatingBack());
}

engine::Routine PetModel::RotatingBack() {
    while (true) {
        const float step = engine::Time::deltaTime() * RotateBackSpeed;
        const float sign = rotate >= 0 ? 1.0f : -1.0f;
        transform().Rotate({0, step * sign, 0});
        rotate -= step * sign;
        // Ends when what is left is no more than one step, as another step could overshoot and
        // swing to and fro. At 60 frames a second a step is about 8.3 degrees.
        if (Holding || std::fabs(rotate) <= step) {
            // After StopRotateBack this flag is false, so the model stays where the player caught
            // it and rotate keeps the remaining angle for the next drag. Otherwise the angles snap
            // to imgAngles, which removes rounding drift.
            if (isRotatingBack) {
                transform().set_localEulerAngles(imgAngles);
                rotate = 0;
            }
            isRotatingBack = false;
            _cRotate = {};
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void PetModel::StopRotateBack() {
    // The routine is not killed here; it sees Holding on its next pass and ends itself. RotateBack
    // clears the flag again.
    if (_cRotate.IsRunning()) Holding = true;
    isRotatingBack = false;
}

bool PetModel::IsRotatingBack() const { return isRotatingBack || std::fabs(rotate) < RestAngle; }

void PetModel::SetTexturePosition(bool isModel) {
    StopAllRoutines();
    engine::Transform& t = transform();
    // A running entrance tween would otherwise keep moving and scaling the model after the
    // placement below.
    engine::anim::Tweens::Kill(&t);
    t.set_localPosition(isModel ? detailImgPos : imgPos);
    t.set_localEulerAngles(imgAngles);
    t.set_localScale(Uniform(isModel ? detailScale : imgScale));
}

// ---- skill request ----

void PetModel::InitAndListenSkillRequest() {
    // Both flags are cleared before listening, so an earlier answer cannot pass for this one.
    isUseRequestBack = false;
    useSkillSucc = false;
    EventCenter::AddOneShot(UseSkillEvent, {this, &PetModel::OnUseSkillResult}, this);
}

void PetModel::OnUseSkillResult(const std::int32_t& ret) {
    // Set on failure too, so a waiting skill can go on; useSkillSucc means something only once
    // this is true.
    isUseRequestBack = true;
    useSkillSucc = ret == 0;
}

// ---- extra reward ----

engine::Routine PetModel::LoadExtraModel() {
    if (_request) co_return;
    _request = GameAssets::LoadAsync<engine::assets::Prefab>(FormatText(ExtraRewardPath, id));
    _requestEffect = GameAssets::LoadAsync<engine::assets::Prefab>(ExtraEffectPath);
    // Both loads are under way before the first wait, so they overlap. The local copies keep the
    // requests alive if ReleaseExtra clears the members meanwhile.
    std::shared_ptr<GameAssetRequest> first = _request, second = _requestEffect;
    co_await *first;
    co_await *second;
}

engine::Routine PetModel::ShowExtraReward(engine::Transform* parent) {
    // Runs on the shared host: the model may go meanwhile (the eel does, 4.35 s after
    // its strike), and its destruction releases what the show holds.
    engine::Ref<PetModel> self(this);
    if (_extraDelay > 0) co_await engine::Seconds{_extraDelay};
    if (!self || !_request) co_return;
    std::shared_ptr<GameAssetRequest> request = _request;
    co_await *request;
    if (!self) co_return;
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) {
        KTDebug::LogWarning(Tag, "the extra reward of pet " + std::to_string(id) + " did not load");
        ReleaseExtra();
        co_return;
    }
    engine::Ref<engine::Transform> holder(parent);
    engine::GameObject* reward = engine::Instantiate(*prefab->gameObject(), holder.get(), false);
    _extraReward = reward;
    if (_extraEffectDelay > 0) co_await engine::Seconds{_extraEffectDelay};
    // The model or the reward may have been destroyed during the delay, so both are checked again.
    if (!self || !_extraReward) co_return;
    AudioPlayer::Play("PetGoldFishSkill.mp3");
    engine::Transform* effectPos = _extraReward->transform().Find("effectPos");
    std::shared_ptr<GameAssetRequest> effectRequest = _requestEffect;
    if (effectRequest) co_await *effectRequest;
    if (!self) co_return;
    auto effect = effectRequest ? effectRequest->Get<engine::assets::Prefab>() : nullptr;
    if (effect && effect->gameObject()) {
        engine::GameObject* copy = engine::Instantiate(*effect->gameObject());
        if (effectPos) {
            // The copy is made without a parent, so it takes the world position of effectPos and
            // outlives the reward, which is destroyed first.
            copy->transform().set_position(effectPos->position());
        } else {
            KTDebug::LogWarning(Tag, "the extra reward of pet " + std::to_string(id) + " has no \"effectPos\"");
        }
        _extraEffect = copy;
    }
    _extraAnimationDone = false;
    auto* relay = _extraReward->GetComponent<AnimEventTransmit>();
    if (!relay) relay = _extraReward->AddComponent<AnimEventTransmit>();
    // Two signals can end the show, this relay and the animator's own event below; either one sets
    // the flag.
    relay->callBack = [self] {
        if (PetModel* model = self.get()) model->_extraAnimationDone = true;
    };
    auto* rewardAnimator = _extraReward->GetComponentInChildren<engine::anim::Animator>(true);
    engine::Ref<engine::anim::Animator> watched(rewardAnimator);
    if (rewardAnimator) rewardAnimator->animationEvent += {this, &PetModel::OnExtraAnimationEvent};
    // A reward asset whose animation never ends the show must not hold it for good.
    float waited = 0;
    // With the default 1.5 s clip the event ends the loop after about 1.5 s; a clip without an
    // event runs into the limit of 8 s.
    while (!_extraAnimationDone && waited < ExtraRewardTimeLimit && _extraReward) {
        co_await engine::NextFrame{};
        if (!self) co_return;
        waited += engine::Time::deltaTime();
    }
    if (!_extraAnimationDone) KTDebug::LogWarning(Tag, "the extra reward's animation never ended; the show ends");
    if (engine::anim::Animator* animatorNow = watched.get()) animatorNow->animationEvent -= {this, &PetModel::OnExtraAnimationEvent};
    if (_request) _request->Unload();
    _request = nullptr;
    if (_extraReward) engine::Destroy(_extraReward.get());
    _extraReward = nullptr;
    // The effect gets one more second to play out after the reward is gone.
    co_await engine::Seconds{1};
    if (!self) co_return;
    if (_requestEffect) _requestEffect->Unload();
    _requestEffect = nullptr;
    if (_extraEffect) engine::Destroy(_extraEffect.get());
    _extraEffect = nullptr;
}

void PetModel::OnExtraAnimationEvent(const engine::anim::AnimationEvent& /*event*/) { _extraAnimationDone = true; }

void PetModel::ReleaseExtra() {
    if (_request) _request->Unload();
    if (_requestEffect) _requestEffect->Unload();
    _request = nullptr;
    _requestEffect = nullptr;
    if (_extraReward) engine::Destroy(_extraReward.get());
    if (_extraEffect) engine::Destroy(_extraEffect.get());
}

}  // namespace game::pet
