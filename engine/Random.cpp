/*
 * Turns one seeded stream of 32-bit words into integers, floats and vectors. The stream's state is
 * shared by the whole process, and a method that draws holds the mutex until its result is
 * complete, so threads cannot split the words of one result. The rejection loops take a varying
 * number of words, so results repeat only when both the seed and the order of calls do.
 */
#include "engine/Random.h"

#include <mutex>

namespace engine {

namespace {

// xoshiro128** 1.1 (Blackman and Vigna), seeded through splitmix32.
class Xoshiro128 {
public:
    explicit Xoshiro128(std::uint32_t seed) { Seed(seed); }

    // The by-value seed doubles as SplitMix's counter, which moves on with each word. Different
    // counters give different words, so at most one of the four is zero; from an all-zero state
    // Next would return 0 forever.
    void Seed(std::uint32_t seed) {
        for (std::uint32_t& word : s_) word = SplitMix(seed);
    }

    std::uint32_t Next() {
        const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
        const std::uint32_t t = s_[1] << 9;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 11);
        return result;
    }

    // Unbiased draw in [0, bound) by multiply-and-reject (Lemire).
    std::uint32_t Below(std::uint32_t bound) {
        std::uint64_t m = std::uint64_t{Next()} * bound;
        auto low = static_cast<std::uint32_t>(m);
        if (low < bound) {
            // This equals 2^32 mod bound, the count of low halves to reject. For bound 6 it is 4,
            // so a draw whose low half is 0 to 3 is repeated.
            const std::uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                m = std::uint64_t{Next()} * bound;
                low = static_cast<std::uint32_t>(m);
            }
        }
        return static_cast<std::uint32_t>(m >> 32);
    }

    // 24 random bits over 2^24 - 1: evenly spaced floats with both 0 and 1 reachable.
    float Unit() { return static_cast<float>(Next() >> 8) / 16777215.0f; }

private:
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    static std::uint32_t SplitMix(std::uint32_t& state) {
        std::uint32_t z = (state += 0x9E3779B9u);
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        return z ^ (z >> 16);
    }

    std::uint32_t s_[4];
};

std::mutex g_mutex;
Xoshiro128 g_rng(0);

float Signed(Xoshiro128& rng) { return rng.Unit() * 2 - 1; }

Vector3 InsideSphere(Xoshiro128& rng) {
    // Rejection keeps to +, * and comparisons, which round the same everywhere.
    for (;;) {
        // Braces evaluate left to right, so x, y and z take successive draws with every compiler.
        // About 52 percent of the points pass the test below.
        const Vector3 p{Signed(rng), Signed(rng), Signed(rng)};
        if (p.sqrMagnitude() <= 1) return p;
    }
}

}  // namespace

void Random::InitState(std::int32_t seed) {
    std::lock_guard lock(g_mutex);
    g_rng.Seed(static_cast<std::uint32_t>(seed));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (minInclusive == maxExclusive) return minInclusive;
    std::lock_guard lock(g_mutex);
    const std::int64_t lo = minInclusive, hi = maxExclusive;
    if (hi > lo) return static_cast<int>(lo + g_rng.Below(static_cast<std::uint32_t>(hi - lo)));
    // Range(5, 2) subtracts Below(3) from 5 and gives 5, 4 or 3. The 64-bit bounds hold even the
    // widest span, 2^32 - 1, without overflow.
    return static_cast<int>(lo - g_rng.Below(static_cast<std::uint32_t>(lo - hi)));
}

float Random::Range(float min, float maxInclusive) {
    std::lock_guard lock(g_mutex);
    return min + (maxInclusive - min) * g_rng.Unit();
}

float Random::value() {
    std::lock_guard lock(g_mutex);
    return g_rng.Unit();
}

Vector3 Random::insideUnitSphere() {
    std::lock_guard lock(g_mutex);
    return InsideSphere(g_rng);
}

Vector3 Random::onUnitSphere() {
    std::lock_guard lock(g_mutex);
    for (;;) {
        const Vector3 p = InsideSphere(g_rng);
        const float sq = p.sqrMagnitude();
        if (sq > 1e-4f) return p / std::sqrt(sq);  // near the centre the direction is all rounding
    }
}

Vector2 Random::insideUnitCircle() {
    std::lock_guard lock(g_mutex);
    for (;;) {
        const Vector2 p{Signed(g_rng), Signed(g_rng)};
        if (p.x * p.x + p.y * p.y <= 1) return p;
    }
}

void Random::Reset() { InitState(0); }

}  // namespace engine
