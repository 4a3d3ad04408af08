/*
 * Turns the screen's aspect into scale factors and panel margins, and puts objects back in place
 * when they are disabled. SizeAdaptive works from AspectFactor, while SliderPanelAdaptiver
 * computes its own blend between two aspects to interpolate the rectangle's offsets.
 * AutoResetPosition needs Awake to store the position before OnDisable can restore it.
 */
#include "core/ScreenAdaptation.h"

#include <algorithm>

#include "core/Config.h"
#include "core/Utils.Scene.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr float kPortraitAspect = 0.6666667f;
}

float AspectFactor() {
    const engine::Vector2 screen = Utils::GetResolution();
    // A screen without a size yet adapts nothing rather than scaling by NaN.
    if (screen.x <= 0 || screen.y <= 0) return 1;
    return (screen.x / screen.y) / kPortraitAspect;
}

engine::Vector3 SizeAdaptive::Vec3Change(engine::Vector3 parameter, bool changeX, bool changeY, bool changeZ,
                                         bool matchWidth) {
    const float f = AspectFactor();
    if (f >= 1 && !matchWidth) return parameter;
    if (changeX) parameter.x *= f;
    if (changeY) parameter.y *= f;
    if (changeZ) parameter.z *= f;
    return parameter;
}

float SliderPanelAdaptiver::MarginFactor() const {
    const float a = Config::ReferenceResolution.x / Config::ReferenceResolution.y;
    const float b = targetResolution.x / targetResolution.y;
    const engine::Vector2 screen = Utils::GetResolution();
    if (screen.x <= 0 || screen.y <= 0) return 0;  // no screen yet: keep the designed layout
    const float s = screen.x / screen.y;
    if (b <= a) return s > a ? 1.0f : 0.0f;  // a target no wider than the reference: all or nothing
    // With a 640 x 1138 reference (0.562) and a 3:4 target, a 2:3 screen gives (0.667 - 0.562) /
    // (0.75 - 0.562), about 0.56. The early return above also keeps this divisor above zero.
    return (std::clamp(s, a, b) - a) / (b - a);
}

void SliderPanelAdaptiver::Apply() {
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(&gameObject().transform());
    if (!rect) return;
    const float c = MarginFactor();
    // Starts from the current offsets, so a second call moves them again: at c = 0.5 and a target
    // of 46, a left offset of 0 becomes 23, then 34.5.
    rect->set_offsetMin(engine::Vector2::Lerp(rect->offsetMin(), {targetLeft, targetBottom}, c));
    rect->set_offsetMax(engine::Vector2::Lerp(rect->offsetMax(), {-targetRight, -targetTop}, c));
}

void AutoResetPosition::Awake() {
    _transform = &gameObject().transform();
    _startPos = _transform->position();
}

void AutoResetPosition::OnDisable() {
    if (_transform) _transform->set_position(_startPos);
}

}  // namespace game
