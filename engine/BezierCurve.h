#pragma once
// A Bezier curve laid in its object's local space: control points (first and last are
// the ends), the world point at a fraction of the curve's parameter, and its length in
// world units measured along a fine polyline.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class BezierCurve : public Component {
public:
    static constexpr int LengthSamples = 64;

    const std::vector<Vector3>& points() const { return points_; }
    void set_points(std::vector<Vector3> points) { points_ = std::move(points); }

    // t clamped to [0, 1]; the object's position without points.
    Vector3 GetPoint(float t) const;
    float length() const;

private:
    Vector3 LocalPoint(float t) const;
    std::vector<Vector3> points_;
};

}  // namespace engine
