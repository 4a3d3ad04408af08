/*
 * Moves or spins objects from the engine's per-frame and fixed-step callbacks; the bobbing and
 * swaying components remember a start position and compute each new position from it, so errors do
 * not add up.
 */
#include "assets/ItemMotion.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

void ItemFloat::Start() {
    // Replaces whatever rate and range were set before Start.
    rate = 0.8f;
    range = 0.07f;
    _start = transform().localPosition();
}

void ItemFloat::Update() {
    transform().set_localPosition(_start + engine::Vector3::up() * (std::sin(engine::Time::time() * rate) * range));
}

void ItemRotate::Update() { transform().Rotate({0, 0, rotateSpeed * engine::Time::deltaTime()}); }

void Autorotation::FixedUpdate() {
    if (isFixed) Turn();
}

void Autorotation::Update() {
    if (!isFixed) Turn();
}

void Autorotation::Turn() {
    if (eulerAnglesVelocity == engine::Vector3{}) return;
    // Multiplying on the left turns about the world's axes; Rotate takes the other case.
    if (worldSpace) transform().set_rotation(engine::Quaternion::Euler(eulerAnglesVelocity) * transform().rotation());
    else transform().Rotate(eulerAnglesVelocity);
}

void BackgroundRotate::Update() {
    engine::Vector3 e = transform().localEulerAngles();
    e.y += currentSpeed;
    transform().set_localEulerAngles(e);
}

void AngularVelocity::Awake() {
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->angularVelocity = angularVelocity;
}

void Suspend::Awake() {
    _start = worldSpace ? transform().position() : transform().localPosition();
    // An existing body keeps its own gravity setting.
    if (suspendType == SuspendType::PHYSICS && !gameObject().GetComponent<engine::Rigidbody>())
        gameObject().AddComponent<engine::Rigidbody>()->useGravity = false;
}

void Suspend::FixedUpdate() {
    if (suspendType != SuspendType::UNIFORM || period <= 0) return;
    const float step = engine::Time::fixedDeltaTime() / period;
    percentage += reverse ? -step : step;
    if (percentage >= 1) {
        // Overshoot is reflected: 1.02 becomes 0.98 and the direction flips.
        percentage = 2 - percentage;
        reverse = true;
    } else if (percentage <= 0) {
        percentage = -percentage;
        reverse = false;
    }
    // percentage 0 gives _start - range, 0.5 gives _start and 1 gives _start + range, so the sway
    // begins at the middle.
    const engine::Vector3 p = (_start - range) + range * (2 * percentage);
    worldSpace ? transform().set_position(p) : transform().set_localPosition(p);
}

}  // namespace game
