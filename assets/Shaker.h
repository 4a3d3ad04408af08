#pragma once
// Shaker jitters the rig's current camera (hits and explosions) until stopped or for
// `duration` seconds, then puts it back exactly where it was.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class Shaker : public engine::Component {
public:
    engine::Vector3 positionRange;
    engine::Vector3 eulerAnglesRange;  // degrees
    float duration = 0;                // seconds; 0 or less: until Stop

    // Starts shaking the camera the rig shows now.
    void Shake();
    // Stops and restores the camera's local position and angles.
    void Stop();
    bool IsShaking() const { return enabled(); }

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Transform> _trans;
    engine::Vector3 originPosition;
    engine::Quaternion originEulerAngles;  // kept as the rotation itself, so Stop restores it exactly
    float startTime = 3.40282347e+38f;
};

}  // namespace game
