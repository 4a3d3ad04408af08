#pragma once
// Internal: how another thread's work reaches an engine that sleeps at rest. A real-clock
// engine with nothing due waits here until its next due time instead of running empty
// frames; whatever hands the engine thread something to do (the main-thread queue, input,
// a quit) wakes it, so the frame that takes it up comes at the next frame time.

namespace engine::detail {

// Any thread.
void WakeEngine();
// The engine thread: waits until WakeEngine is called or the steady clock reaches `at`
// (seconds, as RealClock::MonotonicSeconds); a wake-up that came while the engine was
// busy ends the next wait at once. True when woken.
bool WaitForWakeUntil(double at);

}  // namespace engine::detail
