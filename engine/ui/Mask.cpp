/*
 * Tests whether a pointer's screen point falls inside a mask's rectangle, edges included; on an
 * object without a RectTransform both masks let every point through.
 */
#include "engine/ui/Mask.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Mask::IsRaycastLocationValid(Vector2 sp, const Camera* cam) const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    return !rt || RectTransformUtility::RectangleContainsScreenPoint(*rt, sp, cam);
}

Rect RectMask2D::canvasRect() const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    if (!rt) return {};
    Rect r = rt->rect();
    // Padding moves the lower left corner in and shrinks the size: (-50, -25, 100, 50) with
    // padding (10, 5, 20, 0) gives (-40, -20, 70, 45).
    return {r.x + padding_.x, r.y + padding_.y, r.width - padding_.x - padding_.z, r.height - padding_.y - padding_.w};
}

bool RectMask2D::IsRaycastLocationValid(Vector2 sp, const Camera* cam) const {
    auto* rt = dynamic_cast<const RectTransform*>(&transform());
    if (!rt) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, sp, cam, local)) return false;
    Rect r = canvasRect();
    return local.x >= r.x && local.x <= r.xMax() && local.y >= r.y && local.y <= r.yMax();
}

}  // namespace engine::ui
