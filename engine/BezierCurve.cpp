/*
 * Evaluates the curve in local space, places the result in the world through the transform, and
 * sums distances between such points for the length.
 */
#include "engine/BezierCurve.h"

#include "engine/Transform.h"

namespace engine {

Vector3 BezierCurve::LocalPoint(float t) const {
    if (points_.empty()) return {};
    // De Casteljau: stable for any number of control points.
    std::vector<Vector3> p = points_;
    // Each pass blends neighbours in place: at t = 0.5, x values 0, 10, 40 become 5, 25, then 15.
    for (std::size_t n = p.size(); n > 1; --n)
        for (std::size_t i = 0; i + 1 < n; ++i) p[i] = Vector3::Lerp(p[i], p[i + 1], t);
    return p[0];
}

Vector3 BezierCurve::GetPoint(float t) const { return transform().TransformPoint(LocalPoint(Mathf::Clamp01(t))); }

float BezierCurve::length() const {
    if (points_.size() < 2) return 0;
    float total = 0;
    Vector3 last = GetPoint(0);
    for (int i = 1; i <= LengthSamples; ++i) {
        const Vector3 next = GetPoint(static_cast<float>(i) / LengthSamples);
        total += Vector3::Distance(last, next);
        last = next;
    }
    return total;
}

}  // namespace engine
