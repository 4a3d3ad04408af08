#pragma once
// Points on Bezier curves of three to six control points (the flying effects' paths),
// in the Bernstein form; t is clamped to 0..1, so t = 0 gives the first point and t = 1
// the last.

#include "engine/Math.h"

namespace game {

class Bezier {
public:
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                    float t);
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                    engine::Vector3 p4, float t);
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                    engine::Vector3 p4, engine::Vector3 p5, float t);
};

class EasingCurves {
public:
    // start + (end - start) * value, value clamped to 0..1.
    static float linear(float start, float end, float value);
};

}  // namespace game
