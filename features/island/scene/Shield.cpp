/*
 * Places and scales the shield over a building, runs its flicker, and spawns the bomb and
 * mini-shield effects. Setting the break position yields the rotation that a later bomb effect is
 * given. The mini-shield instance is made on first use, shared by the inset and the break effect,
 * and dropped when the shield is disabled. The flicker is a single routine that ends by hiding the
 * whole object, which in turn clears the break position.
 */
#include "features/island/scene/Shield.h"

#include "assets/AudioPlayer.h"
#include "assets/GlobalAssets.h"
#include "core/ObjectPool.h"
#include "core/ScreenAdaptation.h"
#include "core/Services.h"
#include "features/island/scene/IslandSceneHosts.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "state/Global.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {
}  // namespace

void Shield::set_breakPosition(Vector3 p) {
    // An unchanged point returns early, so the rotation is not recomputed even if the shield has
    // moved since. Zero stores the point but keeps the last rotation. originalBreakEulerAngles
    // serves as a direction here, not as angles: with the shield at its local origin, p = {0, 0,
    // -2} lies along {0, 0, -1} and gives no turn.
    if (p == mBreakPosition) return;
    mBreakPosition = p;
    if (p != Vector3{})
        _breakRotation = engine::Quaternion::FromToRotation(originalBreakEulerAngles, p - transform().localPosition());
}

void Shield::set_Scale(Vector3 scale) {
    // The transform is compared too, because its local scale can be changed without passing
    // through here.
    if (scale == mScale && transform().localScale() == scale) return;
    mScale = scale;
    transform().set_localScale(scale);
}

void Shield::TransformScale(GameObject* building, Vector3 position) {
    SetElecEffect();
    // Without a marker, or without a building, the given position is ignored and the shield
    // returns to its local origin at scale one.
    MiniShield* marker = building ? building->GetComponentInChildren<MiniShield>(true) : nullptr;
    if (marker) {
        transform().set_localPosition(position);
        set_Scale(Vector3::one() * marker->scale);
    } else {
        transform().set_localPosition(Vector3{});
        set_Scale(Vector3::one());
    }
}

void Shield::TransformMiniShieldScale(GameObject* building, Vector3 position) {
    SetElecEffect();
    transform().set_localPosition(building ? position : Vector3{});
    set_Scale(building ? Vector3::one() * MiniShieldScale : Vector3::one());
}

void Shield::SetElecEffect() {
    // OnEnable switches this effect off, so the choice holds only when it is made after the shield
    // was enabled.
    if (electricEffct) electricEffct->SetActive(Services::Get<IAttackPetChoice>().ChosenPet() == ElectricPetId);
}

void Shield::PlayFlicker(float delay, float callbackDelay, std::function<void()> callback) {
    gameObject().SetActive(true);
    // An earlier run left alive would reach its final SetActive(false) and hide the shield in the
    // middle of the new flicker. A callback that the stopped run had not yet made is lost.
    _flickerRoutine.Stop();
    _flickerRoutine = StartRoutine(PlayFlickerInternal(delay, callbackDelay, std::move(callback)));
}

engine::Routine Shield::PlayFlickerInternal(float delay, float callbackDelay, std::function<void()> callback) {
    if (flicker) flicker->SetActive(false);
    if (delay > 0) co_await engine::Seconds{delay};
    if (flicker) flicker->SetActive(true);
    // The callback's delay pushes back the end as well: delay 1 and callbackDelay 0.5 show the
    // flicker at 1 s, call at 1.5 s and hide at 4.5 s. Without a callback its delay is skipped.
    if (callback) {
        if (callbackDelay > 0) co_await engine::Seconds{callbackDelay};
        callback();
    }
    co_await engine::Seconds{FlickerSeconds};
    if (flicker) flicker->SetActive(false);
    gameObject().SetActive(false);
}

void Shield::PlayBomb(GameObject* target) { PlayBombAt(target ? &target->transform() : nullptr); }

void Shield::PlayBombAt(engine::Transform* target) {
    ObjectPool& pool = Global::Assets().DefendBombPool();
    GameObject* effect = pool.Retrive();
    if (!effect) return;
    pool.RecycleOnDeactive(effect);
    // Parenting without keeping the world place puts the effect exactly on the target; detaching
    // it with the world place kept then leaves it there when the target moves or is hidden.
    effect->transform().SetParent(target ? target : &transform(), false);
    effect->transform().set_localPosition(Vector3{});
    effect->transform().set_localRotation(_breakRotation);
    effect->transform().SetParent(nullptr, true);
    if (target && effect->transform().childCount() > 0) effect->transform().GetChild(0)->set_localPosition(Vector3{});
}

GameObject* Shield::EnsureMiniShieldEffect() {
    if (!_miniShieldEffect && miniShieldEffect) {
        _miniShieldEffect = engine::Instantiate(*miniShieldEffect, &transform());
        // Read before the inset effect rescales the instance, so it stays the authored scale.
        _startScale = _miniShieldEffect->transform().localScale();
    }
    return _miniShieldEffect.get();
}

void Shield::PlayMiniShieldInsetEffect() {
    AudioPlayer::Play("MiniShield_Island_Show.mp3");
    if (GameObject* effect = EnsureMiniShieldEffect()) {
        // Off and on again, so that an instance still active from an earlier call starts over.
        effect->SetActive(false);
        effect->SetActive(true);
        if (effect->transform().childCount() > 0) effect->transform().GetChild(0)->gameObject().SetActive(true);
        const Vector3 s = transform().localScale();
        // Cancels the scale inherited from the shield: at 0.3 a start scale of 1 becomes about
        // 3.33, which shows as 1 again. A zero axis gives 0 instead of a division by zero.
        effect->transform().set_localScale(Vector3{s.x != 0 ? _startScale.x / s.x : 0, s.y != 0 ? _startScale.y / s.y : 0,
                                                   s.z != 0 ? _startScale.z / s.z : 0});
    }
    PlayFlicker(1.5f, 0, [] { AudioPlayer::Play("MiniShield_Inset.mp3"); });
}

void Shield::PlayMiniShieldBreakEffect() {
    GameObject* effect = EnsureMiniShieldEffect();
    if (!effect || effect->transform().childCount() < 2) return;
    GameObject& source = effect->transform().GetChild(1)->gameObject();
    // The copy goes beside the shield, not under it, so hiding the shield does not cut it short.
    // It therefore inherits neither place nor scale, and both are set by hand.
    GameObject* copy = engine::Instantiate(source, transform().parent());
    copy->transform().set_position(transform().position());
    copy->transform().set_localScale(mScale);
    copy->SetActive(true);
    engine::Destroy(copy, 5);
    if (auto* relay = copy->GetComponentInChildren<AnimEventTransmit>(true)) {
        // The event may come after the shield or the copy is gone, so both are held as references
        // that are tested before use.
        engine::Ref<Shield> self(this);
        engine::Ref<engine::Transform> at(&relay->transform());
        relay->callBack = [self, at] {
            if (self && at) self->PlayBombAt(at.get());
        };
    }
}

void Shield::OnEnable() {
    if (electricEffct) electricEffct->SetActive(false);
}

void Shield::OnDisable() {
    // Forgetting the point lets the same one count as new after the shield is enabled again.
    mBreakPosition = Vector3{};
    if (_miniShieldEffect) engine::Destroy(_miniShieldEffect.get());
    _miniShieldEffect = nullptr;
}

void Shield::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, flicker);
    engine::Remap(map, electricEffct);
    engine::Remap(map, miniShieldEffect);
    engine::Remap(map, _miniShieldEffect);
}

}  // namespace game
