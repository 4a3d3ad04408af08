/*
 * Evaluates every curve with one weighted sum: the GetPoint overloads differ only in how many
 * control points they hand to Bernstein, which takes the degree from that count. Nothing is kept
 * between calls.
 */
#include "core/Bezier.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace game {

namespace {

// Sum over k of C(n, k) u^(n-k) t^k p_k, with n + 1 = points.size().
engine::Vector3 Bernstein(std::initializer_list<engine::Vector3> points, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    const int n = static_cast<int>(points.size()) - 1;
    engine::Vector3 sum{0, 0, 0};
    float binomial = 1;  // C(n, k), built up as k grows
    int k = 0;
    for (const engine::Vector3& p : points) {
        // std::pow(0, 0) is 1, so at t = 0 the first point weighs 1 and the others 0; at t = 1 the
        // last does.
        const float w = binomial * std::pow(u, static_cast<float>(n - k)) * std::pow(t, static_cast<float>(k));
        sum = sum + p * w;
        // For four points (n = 3) this runs 1, 3, 3, 1, then 0 after the last. Multiplying before
        // dividing keeps each value whole.
        binomial = binomial * static_cast<float>(n - k) / static_cast<float>(k + 1);
        ++k;
    }
    return sum;
}

}  // namespace

engine::Vector3 Bezier::GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t) {
    return Bernstein({p0, p1, p2}, t);
}

engine::Vector3 Bezier::GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                 float t) {
    return Bernstein({p0, p1, p2, p3}, t);
}

engine::Vector3 Bezier::GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                 engine::Vector3 p4, float t) {
    return Bernstein({p0, p1, p2, p3, p4}, t);
}

engine::Vector3 Bezier::GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                 engine::Vector3 p4, engine::Vector3 p5, float t) {
    return Bernstein({p0, p1, p2, p3, p4, p5}, t);
}

// From 10 to 20, value 0.25 gives 12.5; an end below start works too.
float EasingCurves::linear(float start, float end, float value) {
    return start + (end - start) * std::clamp(value, 0.0f, 1.0f);
}

}  // namespace game
