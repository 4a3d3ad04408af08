#pragma once
// The routine family of Utils: actions after a fixed or random delay, per-frame progress
// of a timed effect, a counting display, and a dashed line laid along a curve. Each call
// only builds the routine; start it on a host (CoroutineProxy::Start) or await it.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>

#include "core/Yielders.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace game::Utils {

// Waits `delay` game seconds, then runs `action` when set.
engine::Routine DelayInvoke(std::function<void()> action, float delay);

// Waits a whole number of seconds drawn from [delayMin, delayMax) by the shared random
// source (delayMin when equal), then runs `action` when set, or runs the nested routine
// to its end (an empty one lets one frame pass).
engine::Routine RandomDelayInvoke(std::function<void()> action, int delayMin, int delayMax);
engine::Routine RandomDelayInvoke(engine::Routine action, int delayMin, int delayMax);

// Calls back once per frame with the elapsed fraction: 0 first, exactly 1 last (only 1
// for a duration of 0 or less).
engine::Routine CallbackTimer(float duration, std::function<void(float)> callbackPerFrame);

// Every third frame (by the frame counter) reports the amount between start and target
// reached so far, interpolated in float; never reports target itself, which the caller
// writes once the routine ends. `onUpdate` must be set.
engine::Routine LerpLong(std::int64_t start, std::int64_t target, std::function<void(std::int64_t)> onUpdate,
                         float duration);

// A curve component: its total length and the point at a fraction (0 to 1) of it.
template <class C>
concept DashCurve = std::derived_from<C, engine::Component> && requires(const C& c, float t) {
    { c.length() } -> std::convertible_to<float>;
    { c.GetPointAt(t) } -> std::convertible_to<engine::Vector3>;
};

// Places copies of `dash` (drawn upright) along the curve under `parentTrans`, one
// every `gapSeconds`, each turned to lie along the curve. Ends at once when something
// is missing, and early when the curve, the parent or the dash goes away.
template <DashCurve Curve>
engine::Routine DrawLineRoutine(const Curve* curve, engine::Transform* parentTrans, const engine::GameObject* dash,
                                float gapSeconds, float perLineWidth) {
    engine::Ref<const Curve> curveRef(curve);
    engine::Ref<engine::Transform> parent(parentTrans);
    engine::Ref<const engine::GameObject> dashRef(dash);
    if (!curveRef || !parent || !dashRef) co_return;
    // Past the int range (or NaN, from a width of 0) the count falls back to one dash.
    const float ratio = static_cast<float>(curve->length()) / perLineWidth;
    const int lineCount = ratio >= 1 && ratio < 2147483648.0f ? static_cast<int>(ratio) : 1;
    for (int i = 0; i < lineCount; ++i) {
        if (!curveRef || !parent || !dashRef) co_return;
        const float m = static_cast<float>(i) + 0.5f;
        const auto n = static_cast<float>(lineCount);
        const engine::Vector3 at = curveRef->GetPointAt(m / n);
        const engine::Vector3 before = curveRef->GetPointAt((m - 0.2f) / n);
        const engine::Vector3 after = curveRef->GetPointAt((m + 0.2f) / n);
        const float dx = after.x - before.x, dy = after.y - before.y;
        // A degenerate span has no direction; it keeps the dash upright instead of NaN.
        const float angle = dx == 0 && dy == 0 ? 0.0f : std::atan(dy / dx) * 57.29578f;
        engine::GameObject* copy = engine::Instantiate(*dashRef);
        copy->transform().SetParent(parent.get(), false);
        copy->transform().set_position(at);
        copy->transform().set_localEulerAngles({0, 0, angle + 90});
        copy->SetActive(true);
        co_await Yielders::GetWaitForSeconds(gapSeconds);
    }
}

}  // namespace game::Utils
