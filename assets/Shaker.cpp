/*
 * Offsets the camera's transform by a fresh random amount each frame, measured from a rest pose
 * saved at the start. The component's enabled flag doubles as the running state: waking clears it,
 * shaking sets it and stopping clears it again.
 */
#include "assets/Shaker.h"

#include "state/Global.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

namespace {

engine::Vector3 Scale(engine::Vector3 a, engine::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

}  // namespace

void Shaker::Awake() { set_enabled(false); }

void Shaker::Shake() {
    GameCamera* rig = Global::Camera();
    engine::Camera* camera = rig ? rig->CameraComponent() : nullptr;
    if (!camera) return;
    // A shake during a shake keeps the first rest position.
    if (enabled() && _trans) Stop();
    set_enabled(true);
    startTime = engine::Time::time();
    _trans = &camera->transform();
    originPosition = _trans->localPosition();
    originEulerAngles = _trans->localRotation();
}

void Shaker::Stop() {
    set_enabled(false);
    if (!_trans) return;
    _trans->set_localPosition(originPosition);
    _trans->set_localRotation(originEulerAngles);
}

void Shaker::LateUpdate() {
    if (!_trans) return;
    // A shake started at 10 s with a duration of 0.5 ends at the first late update from 10.5 s on.
    if (duration > 0 && engine::Time::time() >= startTime + duration) {
        Stop();
        return;
    }
    // Counting from the saved pose keeps the offsets from adding up; a range of 0.2 stays within
    // 0.2 either way.
    _trans->set_localPosition(originPosition + Scale(positionRange, engine::Random::insideUnitSphere()));
    _trans->set_localRotation(originEulerAngles);
    _trans->Rotate(Scale(eulerAnglesRange, engine::Random::insideUnitSphere()));
}

}  // namespace game
