/*
 * Turns widgets either by a step in each Update or by a looping tween that lives from enable to
 * disable.
 */
#include "ui/WidgetRotations.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"

namespace game {

void Rotation::Awake() { mAngle = transform().localEulerAngles(); }

// Every enable restarts from the angle saved in Awake, dropping the turn gathered since.
void Rotation::OnEnable() { transform().set_localEulerAngles(mAngle); }

void Rotation::Update() {
    switch (axelChoose) {
        case axel::x: transform().Rotate({Rate, 0, 0}); break;
        case axel::y: transform().Rotate({0, Rate, 0}); break;
        case axel::z: transform().Rotate({0, 0, Rate}); break;
        case axel::none: break;
    }
}

void DoRotate::OnEnable() {
    // With -1 loops the tween has no end of its own; OnDisable kills it through the target set
    // here.
    engine::anim::TweenLocalRotate(transform(), {0, 0, -360}, _rotateDuration, engine::anim::RotateMode::LocalAxisAdd)
        .SetEase(engine::anim::Ease::Linear)
        .SetLoops(-1, engine::anim::LoopType::Incremental)
        .SetTarget(&gameObject());
}

void DoRotate::OnDisable() { engine::anim::Tweens::Kill(&gameObject()); }

}  // namespace game
