/*
 * Supplies the time from the running engine's clock or a fallback, and implements the real and the
 * virtual clock. The virtual one derives its wall time from a base plus the monotonic count, so
 * advancing moves both.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/Engine.h"

namespace engine {

Clock& Clock::Current() {
    // Never destroyed: a pool thread may still read the time as the process exits.
    static RealClock& fallback = *new RealClock;
    Engine* e = Engine::Current();
    return e ? e->clock() : fallback;
}

RealClock::RealClock() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC: 19800 becomes 330 minutes.
    SetZoneOffsetMinutes(static_cast<int>(local.tm_gmtoff / 60));
}

double RealClock::MonotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t RealClock::UtcNowMicros() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// 2026-01-01T00:00:00Z
VirtualClock::VirtualClock() : utcBaseMicros_(1767225600LL * 1'000'000) {}

double VirtualClock::MonotonicSeconds() const {
    return static_cast<double>(monotonicNanos_.load(std::memory_order_relaxed)) / 1e9;
}

std::int64_t VirtualClock::UtcNowMicros() const {
    return utcBaseMicros_.load(std::memory_order_relaxed) + monotonicNanos_.load(std::memory_order_relaxed) / 1000;
}

void VirtualClock::Advance(double seconds) {
    // Ignoring zero and negative steps keeps the monotonic time from going back.
    if (seconds <= 0) return;
    auto nanos = static_cast<std::int64_t>(seconds * 1e9 + 0.5);
    monotonicNanos_.fetch_add(nanos, std::memory_order_relaxed);
}

void VirtualClock::SetUtcNowMicros(std::int64_t micros) {
    // With 5 seconds elapsed the base becomes micros - 5,000,000, so UtcNowMicros reads back
    // exactly micros.
    utcBaseMicros_.store(micros - monotonicNanos_.load(std::memory_order_relaxed) / 1000, std::memory_order_relaxed);
}

}  // namespace engine
