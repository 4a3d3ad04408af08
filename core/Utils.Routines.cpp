/*
 * Builds coroutines that run on game time: some wait for a delay and then run an action or a
 * nested routine, others report progress frame by frame. A host has to drive the returned routine,
 * and each suspension hands control back to the engine.
 */
#include "core/Utils.Routines.h"

#include <algorithm>
#include <limits>

#include "engine/Random.h"
#include "engine/Time.h"

namespace game::Utils {

namespace {
float DrawDelay(int delayMin, int delayMax) { return static_cast<float>(engine::Random::Range(delayMin, delayMax)); }
}  // namespace

engine::Routine DelayInvoke(std::function<void()> action, float delay) {
    co_await Yielders::GetWaitForSeconds(delay);
    if (action) action();
}

engine::Routine RandomDelayInvoke(std::function<void()> action, int delayMin, int delayMax) {
    co_await Yielders::GetWaitForSeconds(DrawDelay(delayMin, delayMax));
    if (action) action();
}

engine::Routine RandomDelayInvoke(engine::Routine action, int delayMin, int delayMax) {
    co_await Yielders::GetWaitForSeconds(DrawDelay(delayMin, delayMax));
    if (action.valid())
        co_await std::move(action);
    else
        co_await engine::NextFrame{};
}

engine::Routine CallbackTimer(float duration, std::function<void(float)> callbackPerFrame) {
    float elapsed = 0;
    // Time is added after the callback, so the first report is 0, and the call after the loop
    // gives exactly 1 however long the last frame was. A duration of 0 or less skips the loop and
    // with it the division.
    while (elapsed < duration) {
        if (callbackPerFrame) callbackPerFrame(elapsed / duration);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (callbackPerFrame) callbackPerFrame(1);
}

engine::Routine LerpLong(std::int64_t start, std::int64_t target, std::function<void(std::int64_t)> onUpdate,
                         float duration) {
    const auto from = static_cast<float>(start), to = static_cast<float>(target);
    float elapsed = 0;
    for (bool first = true;; first = false) {
        // The first pass adds no frame time, because that time passed before the routine began.
        if (!first) elapsed += engine::Time::deltaTime();
        // Leaving before the division also covers a duration of 0.
        if (elapsed >= duration) co_return;
        if (engine::Time::frameCount() % 3 == 0) {
            const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
            // From 100 to 200 over 2 seconds, 0.5 seconds in gives t = 0.25 and reports 125.
            const float value = from + (to - from) * t;
            // float(INT64_MAX) rounds up to 2^63, which does not convert back.
            constexpr float kLimit = 9223372036854775808.0f;
            onUpdate(value >= kLimit    ? std::numeric_limits<std::int64_t>::max()
                     : value <= -kLimit ? std::numeric_limits<std::int64_t>::min()
                                        : static_cast<std::int64_t>(value));
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game::Utils
