/*
 * Animates the scale of buttons and entrances while keeping their Animator out of the way.
 * ButtonShaker picks its extremes in a routine on each enable, then either pulses from Update or
 * runs a single pop-in tween, depending on the shake type. EntranceShakerWithCollectEffect does
 * the reverse: its Animator is off at rest and runs for a fixed number of frames per shake.
 */
#include "assets/ButtonShaker.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"

namespace game {

namespace {

// Cubic curve that starts at p0 and ends at p3; at t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8.
engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

}  // namespace

void ButtonShaker::Awake() {
    ani = gameObject().GetComponent<engine::anim::Animator>();
    _rect = &transform();
}

void ButtonShaker::OnEnable() { StartRoutine(Setup()); }

// Setup may still be waiting for its frame; stopping it leaves one run per enable.
void ButtonShaker::OnDisable() { StopAllRoutines(); }

engine::Routine ButtonShaker::Setup() {
    switch (shakeType) {
        case ShakeType::UIMainAppear:
            co_await engine::NextFrame{};
            scaleMin = {0.95f, 1.1f, 1};
            scaleMax = {1.03f, 0.9f, 1};
            break;
        case ShakeType::gapScaleWithRedPoint:
            scaleMin = {0.7f, 1.2f, 1};
            scaleMax = {1.2f, 0.8f, 1};
            break;
        case ShakeType::listItemAppearScale: AppearScale(); break;
        case ShakeType::None: break;
    }
}

void ButtonShaker::Update() {
    if (shakeType != ShakeType::gapScaleWithRedPoint && shakeType != ShakeType::UIMainAppear) return;
    gap -= engine::Time::deltaTime();
    if (ani) ani->set_enabled(false);
    const engine::Vector3 one{1, 1, 1};
    // While gap is positive t clamps to 0 and the scale stays at one. From 0 down to -0.5 t runs
    // from 0 to 1, so a gap of -0.25 gives 0.5. Both ends of the curve are one, so the pulse
    // leaves no offset.
    transform().set_localScale(Bezier(one, scaleMin, scaleMax, one, std::clamp(-2 * gap, 0.0f, 1.0f)));
    if (gap <= -0.5f) {
        if (ani) ani->set_enabled(true);
        // The next pulse begins 5 s later and lasts half a second.
        gap = 5;
        ani = nullptr;  // later pulses leave the state machine running
    }
}

void ButtonShaker::OnAppearScale(bool /*isDelay*/) { AppearScale(); }

void ButtonShaker::AppearScale() {
    transform().set_localScale({0.5f, 0.5f, 0.5f});
    if (!ani && _rect) ani = _rect->gameObject().GetComponent<engine::anim::Animator>();
    if (ani) ani->set_enabled(false);
    if (!_rect) return;
    // An earlier tween still running on this transform would otherwise write the scale as well.
    engine::anim::Tweens::Kill(_rect.get());
    // The callback holds its own reference, because Update may clear the member and the component
    // may be gone when the tween completes.
    const engine::Ref<engine::anim::Animator> animator = ani;
    engine::anim::TweenScale(*_rect, 1.0f, 0.5f).SetEase(engine::anim::Ease::OutBack).OnComplete([animator] {
        if (animator) animator->set_enabled(true);
    });
}

void EntranceShakerWithCollectEffect::Awake() {
    // Remembered as the rest scale that each completed shake returns to.
    scale = transform().localScale();
    _anim = gameObject().GetComponent<engine::anim::Animator>();
    if (_anim) _anim->set_enabled(false);
}

void EntranceShakerWithCollectEffect::Shake() {
    if (!gameObject().activeInHierarchy()) return;
    // A shake requested during another restarts the frame count instead of letting the older
    // routine switch the Animator off early.
    _routine.Stop();
    _routine = StartRoutine(Shaking());
}

engine::Routine EntranceShakerWithCollectEffect::Shaking() {
    if (_anim) _anim->set_enabled(true);
    for (int i = 0; i < ShakeFrames; ++i) co_await engine::NextFrame{};
    if (_anim) _anim->set_enabled(false);
    // The Animator can be cut off in mid-pose, so the scale is put back by hand.
    transform().set_localScale(scale);
}

}  // namespace game
