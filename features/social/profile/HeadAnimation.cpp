/*
 * Runs a scale tween and a rotation tween side by side to show or hide the object. Show and Hide
 * do nothing when the state already matches; otherwise they stop running tweens first, so a change
 * half-way starts from a known pose.
 */
#include "features/social/profile/HeadAnimation.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

void HeadAnimation::Start() {
    // Read before the scale is changed below, or a hidden start would take a tenth as the full
    // size.
    showScale = transform().localScale();
    gameObject().SetActive(mVisible);
    transform().set_localScale(mVisible ? showScale : showScale * 0.1f);
    set_rotation(mVisible ? 0 : hideRotation);
}

void HeadAnimation::set_rotation(float turns) {
    mRotation = turns;
    // The default hidden turn of 0.25 gives 90 degrees.
    transform().set_localEulerAngles({0, 0, turns * 360});
}

void HeadAnimation::StopTweens() {
    // Two kills are needed: the scale tween belongs to the transform, the rotation tween to this
    // component.
    engine::anim::Tweens::Kill(&transform());
    if (_rotationTween.valid()) _rotationTween.Kill();
    _rotationTween = {};
}

void HeadAnimation::Show(float delay) {
    if (mVisible) return;
    mVisible = true;
    gameObject().SetActive(true);
    StopTweens();
    transform().set_localScale(engine::Vector3{0, 0, 0});
    set_rotation(hideRotation);
    engine::anim::TweenScale(transform(), showScale, ShowSeconds).SetDelay(delay);
    engine::Ref<HeadAnimation> self(this);
    _rotationTween = engine::anim::Tweens::To<float>(
                         [self] { return self ? self->mRotation : 0.0f; },
                         [self](float turns) {
                             if (self) self->set_rotation(turns);
                         },
                         0.0f, ShowSeconds)
                         .SetDelay(delay)
                         .SetTarget(this);
}

void HeadAnimation::Hide() {
    if (!mVisible) return;
    mVisible = false;
    StopTweens();
    transform().set_localScale(engine::Vector3{0, 0, 0});
    engine::anim::TweenScale(transform(), showScale * 0.1f, HideSeconds);
    engine::Ref<HeadAnimation> self(this);
    _rotationTween = engine::anim::Tweens::To<float>(
                         [self] { return self ? self->mRotation : 0.0f; },
                         [self](float turns) {
                             if (self) self->set_rotation(turns);
                         },
                         hideRotation, HideSeconds)
                         .SetTarget(this)
                         .OnComplete([self] {
                             // Comes last, so the object stays active while the tweens run.
                             if (self) self->gameObject().SetActive(false);
                         });
}

}  // namespace game
