#pragma once
// Spinning widgets: `Rotation` turns a fixed step per frame about one local axis;
// `DoRotate` spins endlessly, one turn clockwise per lap.

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class Rotation : public engine::Component {
public:
    enum class axel { x = 0, y = 1, z = 2, none = 3 };

    axel axelChoose = axel::none;
    float Rate = 0;  // degrees per frame, whatever the frame time

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Vector3 mAngle;
};

class DoRotate : public engine::Component {
public:
    float _rotateDuration = 2;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
