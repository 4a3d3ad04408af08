#pragma once
// The one random source for every random choice, seedable so that runs repeat. Its own
// generator (xoshiro128**) and its own mapping to ranges give the same numbers for a
// seed on every platform and standard library. Thread-safe.

#include <cstdint>

#include "engine/Math.h"

namespace engine {

class Random {
public:
    static void InitState(std::int32_t seed);

    // [minInclusive, maxExclusive); minInclusive when the two are equal. With the bounds
    // reversed, (maxExclusive, minInclusive]: the first bound stays the included one.
    static int Range(int minInclusive, int maxExclusive);
    // [min, maxInclusive], either order.
    static float Range(float min, float maxInclusive);
    // [0, 1], both ends included.
    static float value();

    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();

    // Seeds with 0, so a run that never seeds repeats too.
    static void Reset();
};

}  // namespace engine
