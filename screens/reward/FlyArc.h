#pragma once
// The path of a flying icon: from a fixed start in the fly layer along the parabola
// y = c + a·x² through the target, its size following a named curve. A target right above
// the start (x = 0), where the parabola has no finite shape, is reached on a straight line.
// The owning component keeps its own arrival (sound, hit animation, callback order).

#include <functional>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Tween.h"

namespace game {

class FlyArc {
public:
    // Aims from `start` at the destination's position in `icon`'s parent space (at the
    // icon's own position without a destination) and loads the size curve.
    void Aim(engine::Transform& icon, engine::Transform* destination, engine::Vector2 start, const char* curveName);
    // Tweens the flight over `seconds` (eased in); each update moves `rect` and scales
    // `icon`, and `arrive` runs at the end, both only while `icon` lives.
    engine::anim::Tween Fly(engine::Component& icon, engine::Ref<engine::ui::RectTransform> rect, float seconds,
                            std::function<void()> arrive);

    // Orders a new icon in its fly layer: the first on top, each later one just below it.
    static void Stack(engine::Transform& icon, bool isFirst);

    engine::Vector2 End() const { return _end; }
    bool Straight() const { return _straight; }

private:
    void Step(engine::Transform& icon, engine::ui::RectTransform* rect, float value);

    engine::Vector2 _start{}, _end{};
    float _a = 0, _c = 0, _progress = 0;
    bool _straight = false;
    engine::anim::AnimationCurve _curve;
};

}  // namespace game
