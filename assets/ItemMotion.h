#pragma once
// Small motion components an asset carries on its own object: bobbing (ItemFloat),
// spinning (ItemRotate, Autorotation, BackgroundRotate), a rigid body's spin
// (AngularVelocity) and a sway between two points (Suspend).

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class ItemFloat : public engine::Component {
public:
    float rate = 0;
    float range = 0;

    void Start() override;
    void Update() override;

private:
    engine::Vector3 _start;
};

class ItemRotate : public engine::Component {
public:
    float rotateSpeed = 120;  // degrees per second about the forward axis

    void Update() override;
};

// Degrees per step, not per second.
class Autorotation : public engine::Component {
public:
    bool isFixed = true;
    bool worldSpace = false;
    engine::Vector3 eulerAnglesVelocity;

    void FixedUpdate() override;
    void Update() override;

private:
    void Turn();
};

class BackgroundRotate : public engine::Component {
public:
    float speed = 0;

    void Start() override { currentSpeed = speed; }
    void Update() override;

private:
    float currentSpeed = 0;
};

class AngularVelocity : public engine::Component {
public:
    engine::Vector3 angularVelocity;  // radians per second

    void Awake() override;
};

class Suspend : public engine::Component {
public:
    enum class SuspendType { PHYSICS = 0, UNIFORM = 1 };

    float period = 0;  // seconds one way
    engine::Vector3 range;
    SuspendType suspendType = SuspendType::PHYSICS;
    bool worldSpace = false;

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Vector3 _start;
    float percentage = 0.5f;
    bool reverse = false;
};

}  // namespace game
