#pragma once
// The one clock source: engine time, the wall clock and the device's zone offset all
// come from here, so tests can drive every one of them. The client runs on the real
// clock; tests and the fast mode run on a virtual one that moves only when told.

#include <atomic>
#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start, never going back.
    virtual double MonotonicSeconds() const = 0;
    // Wall clock: microseconds since 1970-01-01 UTC.
    virtual std::int64_t UtcNowMicros() const = 0;
    // The device's offset from UTC in minutes (local = UTC + offset).
    int ZoneOffsetMinutes() const { return zoneOffsetMinutes_.load(std::memory_order_relaxed); }
    void SetZoneOffsetMinutes(int minutes) { zoneOffsetMinutes_.store(minutes, std::memory_order_relaxed); }
    std::int64_t LocalNowMicros() const { return UtcNowMicros() + std::int64_t(ZoneOffsetMinutes()) * 60'000'000; }

    // The clock of the running engine, or a process-wide real clock without one.
    // Safe to call from any thread.
    static Clock& Current();

private:
    std::atomic<int> zoneOffsetMinutes_{0};
};

class RealClock final : public Clock {
public:
    // The zone offset starts as the machine's, read once; set it to change it.
    RealClock();
    double MonotonicSeconds() const override;
    std::int64_t UtcNowMicros() const override;
};

class VirtualClock final : public Clock {
public:
    // Starts at 2026-01-01 00:00:00 UTC, zone offset 0.
    VirtualClock();
    double MonotonicSeconds() const override;
    std::int64_t UtcNowMicros() const override;

    void Advance(double seconds);
    // Moves the wall clock only (as a user changing the device's date would).
    void SetUtcNowMicros(std::int64_t micros);

private:
    std::atomic<std::int64_t> monotonicNanos_{0};
    // The wall clock is a base plus the monotonic time, so steps never round away.
    std::atomic<std::int64_t> utcBaseMicros_;
};

}  // namespace engine
