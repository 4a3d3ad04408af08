#pragma once
// Pops a head in (scale up from nothing while turning back from `hideRotation`) and out
// (shrink to a tenth while turning away, then deactivate). The visible state and the
// hidden turn come from the asset; the shown scale is the object's own.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/anim/Tween.h"

namespace game {

class HeadAnimation : public engine::Component {
public:
    static constexpr float ShowSeconds = 0.5f;
    static constexpr float HideSeconds = 0.3f;

    engine::Vector3 showScale = engine::Vector3::one();
    float hideRotation = 0.25f;  // turns
    float mRotation = 0;         // turns
    bool mVisible = true;        // set by the asset

    // Takes the object's scale and puts the object in its starting state.
    void Start() override;

    float rotation() const { return mRotation; }
    // Turns the object to (0, 0, turns x 360) degrees.
    void set_rotation(float turns);

    void Show(float delay);
    void Hide();

private:
    void StopTweens();

    engine::anim::Tween _rotationTween;
};

}  // namespace game
