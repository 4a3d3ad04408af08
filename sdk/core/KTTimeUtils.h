#pragma once
// The SDK's three clocks in milliseconds: the wall clock (Unix epoch, UTC), the device
// uptime (never goes back) and the server's time, learnt once per login and then
// derived from either local clock. All read engine::Clock::Current(), so tests drive
// them with the virtual clock.

#include <chrono>
#include <cstdint>

namespace pivotra {

class KTTimeUtils {
public:
    // Calendar values in 100 ns ticks with no zone attached; nothing here converts zones.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    using DateTime = std::chrono::local_time<Ticks>;

    static constexpr DateTime UnixEpoch{std::chrono::local_days{std::chrono::year{1970} / 1 / 1}};
    static constexpr std::int64_t MS_OF_SECOND = 1000;
    static constexpr std::int64_t MS_OF_MINUTES = 60'000;
    static constexpr std::int64_t MS_OF_HOUR = 3'600'000;
    static constexpr std::int64_t MS_OF_DAY = 86'400'000;

    static std::int64_t CurrentUnixMs();
    // Milliseconds of the monotonic clock (on a device, since it booted).
    static std::int64_t GetUptime();

    // Milliseconds from the epoch, truncated toward zero. A date-time before the epoch
    // fails with std::invalid_argument unless `doNotThrow`, which gives a negative count.
    static std::int64_t DateTimeToUnixMs(DateTime dateTime, bool doNotThrow = false);
    static DateTime UnixMsToDateTime(std::int64_t unixMs);

    // Records a synchronisation with the server's time (the session's login reply).
    static void UpdateServerTime(std::int64_t serverTime);
    // Before any synchronisation these log "Server time not set!!! use sys datetime
    // instead." and fall back to the wall clock (UptimeToServerTime ignores its argument).
    static std::int64_t UptimeToServerTime(std::int64_t uptime);
    static std::int64_t ServerTimeFromUptimeNow();
    static std::int64_t LocalDateTime2ServerTime(std::int64_t localTime);
    static std::int64_t ServerTimeFromLocalDateTimeNow();

    // Counts to milliseconds, truncated toward zero (clamped to the 64-bit range; NaN is 0).
    static std::int64_t MsOfSeconds(double seconds);
    static std::int64_t MsOfMinutes(double minutes);
    static std::int64_t MsOfHours(double hours);
    static std::int64_t MsOfDays(double days);

    // Forgets the synchronisation (tests).
    static void Reset();
};

}  // namespace pivotra
