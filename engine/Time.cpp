/*
 * Answers time queries from the engine that is current at the moment of the call and keeps no time
 * of its own. Without an engine the getters give zero, timeScale included, and the setters do
 * nothing.
 */
#include "engine/Time.h"

#include "engine/Engine.h"

namespace engine {

namespace {
template <class F>
auto Read(F f) -> decltype(f(*Engine::Current())) {
    Engine* e = Engine::Current();
    return e ? f(*e) : decltype(f(*e)){};
}
}  // namespace

float Time::deltaTime() { return Read([](Engine& e) { return float(e.deltaTime_); }); }
float Time::unscaledDeltaTime() { return Read([](Engine& e) { return float(e.unscaledDeltaTime_); }); }
// Float steps grow with the value: past 100,000 seconds they are 1/128 s, so long runs should
// measure with the double form.
float Time::time() { return float(timeAsDouble()); }
double Time::timeAsDouble() { return Read([](Engine& e) { return e.time_; }); }
float Time::unscaledTime() { return float(unscaledTimeAsDouble()); }
double Time::unscaledTimeAsDouble() { return Read([](Engine& e) { return e.unscaledTime_; }); }
// Subtracts before narrowing to float, so a recent load still gives a fine result late in a long
// run.
float Time::timeSinceLevelLoad() { return Read([](Engine& e) { return float(e.time_ - e.levelLoadTime_); }); }
float Time::realtimeSinceStartup() { return float(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() {
    // Asks the clock at each call instead of reading a time stored in the engine.
    return Read([](Engine& e) { return e.clock_->MonotonicSeconds() - e.startMonotonic_; });
}
int Time::frameCount() { return Read([](Engine& e) { return int(e.frameCount_); }); }
float Time::timeScale() { return Read([](Engine& e) { return float(e.timeScale_); }); }
void Time::set_timeScale(float scale) {
    if (Engine* e = Engine::Current()) e->timeScale_ = scale < 0 ? 0 : scale;
}
float Time::fixedDeltaTime() { return Read([](Engine& e) { return float(e.fixedDeltaTime_); }); }
void Time::set_fixedDeltaTime(float step) {
    if (Engine* e = Engine::Current(); e && step > 0) e->fixedDeltaTime_ = step;
}
float Time::maximumDeltaTime() { return Read([](Engine& e) { return float(e.maximumDeltaTime_); }); }
void Time::set_maximumDeltaTime(float seconds) {
    if (Engine* e = Engine::Current(); e && seconds > 0) e->maximumDeltaTime_ = seconds;
}

}  // namespace engine
