/*
 * Computes an icon's flight path and drives it with a tween. Aim has to run before Fly: it fixes
 * the end point, the parabola's coefficients and the size curve, and resets the progress that Step
 * reads. Step then runs on each tween update, moving the rect and scaling the icon.
 */
#include "screens/reward/FlyArc.h"

#include <algorithm>
#include <cmath>

#include "assets/CurveRecord.h"
#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/anim/Ease.h"
#include "engine/ui/RectTransform.h"

namespace game {

void FlyArc::Aim(engine::Transform& icon, engine::Transform* destination, engine::Vector2 start,
                 const char* curveName) {
    engine::Transform* parent = icon.parent();
    const engine::Vector3 target = destination ? destination->position() : icon.position();
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(target) : target;
    _start = start;
    _end = {local.x, local.y};
    _straight = std::abs(_end.x) < 1e-4f;
    _c = start.y;
    // Solves end.y = c + a·x² for a. With start (0, 50) and end (100, -350), a = -400 / 10000 =
    // -0.04, so at x = 50 the icon is at y = 50 - 100 = -50.
    _a = _straight ? 0 : (_end.y - start.y) / (_end.x * _end.x);
    _progress = 0;
    _curve = CurveRecord::GetCurve(curveName);
}

engine::anim::Tween FlyArc::Fly(engine::Component& icon, engine::Ref<engine::ui::RectTransform> rect, float seconds,
                                std::function<void()> arrive) {
    // The update callback also holds a bare pointer to this FlyArc, so the arc must live as long
    // as `icon`, for instance as a member of it.
    engine::Ref<engine::Component> self(&icon);
    return engine::anim::Tweens::Value<float>(0, 1, seconds,
                                              [this, self, rect](float v) {
                                                  if (self) Step(self->transform(), rect.get(), v);
                                              })
        .SetEase(engine::anim::Ease::InSine)
        .OnComplete([self, arrive = std::move(arrive)] {
            if (self && arrive) arrive();
        });
}

void FlyArc::Stack(engine::Transform& icon, bool isFirst) {
    engine::Transform* layer = icon.parent();
    if (!layer) return;
    if (isFirst)
        icon.SetAsLastSibling();
    else
        icon.SetSiblingIndex(std::max(0, layer->childCount() - 2));
}

void FlyArc::Step(engine::Transform& icon, engine::ui::RectTransform* rect, float value) {
    // The position of the previous update, as the flight has always drawn it.
    const float x = _start.x + (_end.x - _start.x) * _progress;
    const float y = _straight ? _start.y + (_end.y - _start.y) * _progress : _c + _a * x * x;
    if (rect) rect->set_anchoredPosition({x, y});
    _progress = value;
    icon.set_localScale(engine::Vector3::one() * _curve.Evaluate(value));
}

}  // namespace game
