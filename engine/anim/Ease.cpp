/*
 * Turns normalised time into eased progress, one formula per named curve. Evaluate picks the
 * formula, and the helpers supply the bounce and elastic shapes that the In, Out and InOut forms
 * share. Nothing is kept between calls; t is a by-value copy, which many formulas shift or rescale
 * in place before using it. There is no general clamping of t.
 */
#include "engine/anim/Ease.h"

#include <cmath>

#include "engine/Math.h"

namespace engine::anim {

namespace {
constexpr float kHalfPi = kPi / 2;

// Four parabolas scaled by 7.5625 = 2.75², so the first reaches 1 at t = 1/2.75. Each later one is
// centred on its own low point and raised so that neighbours meet at 1. For t = 0.5 the second
// applies: t becomes about -0.0455 and the result about 0.7656.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) return t -= 1.5f / 2.75f, 7.5625f * t * t + 0.75f;
    if (t < 2.5f / 2.75f) return t -= 2.25f / 2.75f, 7.5625f * t * t + 0.9375f;
    return t -= 2.625f / 2.75f, 7.5625f * t * t + 0.984375f;
}

// An amplitude under 1 cannot reach the curve's peaks: it is raised to 1 and the phase
// shift falls back to a quarter period.
struct ElasticShape {
    float amplitude, period, shift;
};

ElasticShape Elastic(float a, float p) {
    if (p == 0) p = 0.3f;
    if (a < 1) return {1, p, p / 4};
    // asin needs 1/a <= 1, which the branch above ensures. The shift makes the sine -1/a at time
    // 0, so the out curve starts at exactly a * (-1/a) + 1 = 0.
    return {a, p, p / (2 * kPi) * std::asin(1 / a)};
}

float InElastic(float t, float a, float p) {
    // Pinned because the decay term is still 2^-10 at t = 0, which could leave a small residue
    // there.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const ElasticShape e = Elastic(a, p);
    t -= 1;
    return -(e.amplitude * std::pow(2.0f, 10 * t) * std::sin((t - e.shift) * (2 * kPi) / e.period));
}

float OutElastic(float t, float a, float p) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const ElasticShape e = Elastic(a, p);
    return e.amplitude * std::pow(2.0f, -10 * t) * std::sin((t - e.shift) * (2 * kPi) / e.period) + 1;
}
}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    using std::pow, std::sin, std::cos, std::sqrt;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - cos(t * kHalfPi);
        case Ease::OutSine: return sin(t * kHalfPi);
        case Ease::InOutSine: return -0.5f * (cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -2 * t * t + 4 * t - 1;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return t -= 1, t * t * t + 1;
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t -= 1, 4 * t * t * t + 1);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return t -= 1, 1 - t * t * t * t;
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : (t -= 1, 1 - 8 * t * t * t * t);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return t -= 1, t * t * t * t * t + 1;
        case Ease::InOutQuint: return t < 0.5f ? 16 * t * t * t * t * t : (t -= 1, 16 * t * t * t * t * t + 1);
        case Ease::InExpo: return t <= 0 ? 0 : pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
            return t < 0.5f ? 0.5f * pow(2.0f, 20 * t - 10) : 1 - 0.5f * pow(2.0f, -20 * t + 10);
        // Needs t within [-1, 1]; beyond that the root's argument is negative and the result is
        // NaN.
        case Ease::InCirc: return 1 - sqrt(1 - t * t);
        case Ease::OutCirc: return t -= 1, sqrt(1 - t * t);
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1 - sqrt(1 - 4 * t * t)) : (t = 2 * t - 2, 0.5f * (sqrt(1 - t * t) + 1));
        case Ease::InElastic: return InElastic(t, overshoot, period);
        case Ease::OutElastic: return OutElastic(t, overshoot, period);
        case Ease::InOutElastic:
            // Replacing a zero period here keeps Elastic from applying its own 0.3 to the half
            // curves.
            return t < 0.5f ? 0.5f * InElastic(2 * t, overshoot, period == 0 ? 0.45f : period)
                            : 0.5f * OutElastic(2 * t - 1, overshoot, period == 0 ? 0.45f : period) + 0.5f;
        case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: return t -= 1, t * t * ((overshoot + 1) * t + overshoot) + 1;
        case Ease::InOutBack: {
            float s = overshoot * 1.525f;
            if (t < 0.5f) return t *= 2, 0.5f * (t * t * ((s + 1) * t - s));
            return t = 2 * t - 2, 0.5f * (t * t * ((s + 1) * t + s) + 2);
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    }
    // Reached only by a value that is no enumerator, which is treated as linear.
    return t;
}

}  // namespace engine::anim
