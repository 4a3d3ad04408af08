/*
 * Reads the engine's wall and monotonic clocks as milliseconds and estimates the server's time
 * from them. UpdateServerTime stores the server time with both local clocks at that moment; the
 * conversions add the local time elapsed since then. The uptime route is unaffected when the
 * device's wall clock is changed, while the local route shifts with it.
 */
#include "sdk/core/KTTimeUtils.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>

#include "engine/Clock.h"
#include "sdk/core/KTLogger.h"

namespace pivotra {

namespace {

IKTLogger& Logger() { return ClassLogger<"KTTimeUtils">(); }

// The three values of the last synchronisation, read and written together.
struct Sync {
    std::int64_t serverTime = 0;  // 0: never synchronised
    std::int64_t uptime = 0;
    std::int64_t sysDateTime = 0;
};
std::mutex g_syncMutex;
Sync g_sync;

// Returns a copy, so a conversion works on one consistent set even if another thread synchronises
// meanwhile.
Sync Current() {
    std::lock_guard lock(g_syncMutex);
    return g_sync;
}

void WarnNotSet() { Logger().Warn("Server time not set!!! use sys datetime instead."); }

std::int64_t ToMs(double count, double factor) {
    const double ms = count * factor;
    if (std::isnan(ms)) return 0;
    // The literal is 2^63, the first double above the int64 range; casting it or anything larger
    // is undefined, so it is clamped first.
    if (ms >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (ms <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(ms);
}

}  // namespace

std::int64_t KTTimeUtils::CurrentUnixMs() { return engine::Clock::Current().UtcNowMicros() / 1000; }

std::int64_t KTTimeUtils::GetUptime() {
    // Whole microseconds first, so 1.001 s (1000.99999... ms in binary) reads as 1001.
    return std::llround(engine::Clock::Current().MonotonicSeconds() * 1e6) / 1000;
}

std::int64_t KTTimeUtils::DateTimeToUnixMs(DateTime dateTime, bool doNotThrow) {
    if (!doNotThrow && dateTime < UnixEpoch)
        throw std::invalid_argument("DateTime value may not be before the epoch (Parameter 'dateTime')");
    // A tick is 100 ns, so 10'000 make 1 ms; with doNotThrow, 15'000 ticks before the epoch give
    // -1.
    return (dateTime - UnixEpoch).count() / 10'000;
}

KTTimeUtils::DateTime KTTimeUtils::UnixMsToDateTime(std::int64_t unixMs) {
    return UnixEpoch + std::chrono::milliseconds(unixMs);
}

// A serverTime of 0 reads as never synchronised, so the conversions go back to their fallback.
void KTTimeUtils::UpdateServerTime(std::int64_t serverTime) {
    Sync next;
    next.uptime = GetUptime();
    next.sysDateTime = CurrentUnixMs();
    next.serverTime = serverTime;
    std::lock_guard lock(g_syncMutex);
    g_sync = next;
}

std::int64_t KTTimeUtils::UptimeToServerTime(std::int64_t uptime) {
    const Sync s = Current();
    if (s.serverTime == 0) {
        WarnNotSet();
        return CurrentUnixMs();
    }
    // Synchronised at uptime 2000 with server time 10000, an uptime of 2500 gives 10500.
    return uptime + s.serverTime - s.uptime;
}

std::int64_t KTTimeUtils::ServerTimeFromUptimeNow() { return UptimeToServerTime(GetUptime()); }

std::int64_t KTTimeUtils::LocalDateTime2ServerTime(std::int64_t localTime) {
    const Sync s = Current();
    if (s.serverTime == 0) {
        WarnNotSet();
        return localTime;
    }
    // With server time 10000 learnt at wall clock 9700, a local time of 9800 gives 10100.
    return localTime + s.serverTime - s.sysDateTime;
}

std::int64_t KTTimeUtils::ServerTimeFromLocalDateTimeNow() { return LocalDateTime2ServerTime(CurrentUnixMs()); }

std::int64_t KTTimeUtils::MsOfSeconds(double seconds) { return ToMs(seconds, MS_OF_SECOND); }
std::int64_t KTTimeUtils::MsOfMinutes(double minutes) { return ToMs(minutes, MS_OF_MINUTES); }
std::int64_t KTTimeUtils::MsOfHours(double hours) { return ToMs(hours, MS_OF_HOUR); }
std::int64_t KTTimeUtils::MsOfDays(double days) { return ToMs(days, MS_OF_DAY); }

void KTTimeUtils::Reset() {
    std::lock_guard lock(g_syncMutex);
    g_sync = {};
}

}  // namespace pivotra
