#pragma once
// The day keeper. The game's day is the server's day, which begins at 00:00 in the
// server's zone (Config::TimeZone hours east of UTC), not at the phone's midnight.
// NewDays keeps the device time at which the next server day begins and raises
// "NewDays" once that time has passed, so features reset their daily state while the
// game runs; it also places moments in server days and converts time stamps to dates.
// Seconds are 64-bit throughout. Engine thread only; static state, reset for tests.

#include <chrono>
#include <cstdint>
#include <limits>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

// A date and time without a zone (the server's or the phone's wall clock).
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;
using UtcDateTime = std::chrono::sys_time<std::chrono::microseconds>;

class NewDays {
public:
    static constexpr const char* LogTag = "NewDays";
    static constexpr std::int64_t SecondPerMinute = 60;
    static constexpr std::int64_t SecondPerHour = 3600;
    static constexpr std::int64_t SecondPerDay = 86400;
    static constexpr std::int64_t TicksPerSecond = 10000000;
    static constexpr std::int64_t NoBoundary = std::numeric_limits<std::int64_t>::max();

    // At every successful login: takes the game-start stamp, derives the next
    // boundary from the login reply's server time and restarts the countdown.
    static void init();

    // The device's UTC Unix time in whole seconds (milliseconds).
    static std::int64_t LocalTimeStamp();
    static std::int64_t LocalTimeStampMilliseconds();
    static std::int64_t GameStartLocalTimeStamp() { return _GameStartTimeStamp; }

    // Seconds left until the next server day (NoBoundary before init); a non-zero
    // server time first re-derives the boundary from it.
    static std::int64_t UpdateRemainTime(std::int64_t stamp = 0);
    // The game controller's per-frame check: every 60th frame while more than 120 s
    // remain, every 5th frame after; a check that finds no time left raises the day.
    static void FrameCheck(std::int64_t frameCount);
    // Puts the checking component to sleep (`engine/Sleep.h`) until the first frame after
    // `frameCount` that FrameCheck looks at. The cadence is the remaining time's at the
    // check, which the countdown or a re-derived boundary may quicken meanwhile: either
    // wakes the sleeper, so no check is passed over.
    static void SleepUntilNextCheck(engine::Component& checker, std::int64_t frameCount);
    // Raises "NewDays", then moves the boundary on by one day.
    static void NewDay();

    // Whether a moment `secondsBefore` ago (or at Unix time `timestamp`) lies in the
    // current server day, and how many server days back it lies (0 today, 1 yesterday).
    static bool IsTodayForSecondBefore(std::int64_t secondsBefore);
    static bool IsTodayForTimestamp(std::int64_t timestamp);
    static std::int64_t GetDaysBeforeNow(std::int64_t secondsBefore);

    // The server's wall-clock date and time of a Unix time; 1970-01-01 00:00 when out
    // of range (years 1 to 9999).
    static LocalDateTime ConvertIntDateTime(std::int64_t timestamp);
    // The phone's wall-clock date and time; the server's when out of range.
    static LocalDateTime Convert2LocalDateTime(std::int64_t timestamp);
    // Whole seconds since 1970-01-01 UTC, truncated toward zero; a zone-less date and
    // time counts as the phone's.
    static std::int64_t UnixTimeStampUTC(LocalDateTime dateTime);
    static std::int64_t UnixTimeStampUTC(UtcDateTime dateTime);

    static std::int64_t timeStampRefresh() { return s_timeStampRefresh; }
    static std::int64_t remainTime() { return s_remainTime; }

    // Back to the state before the first init (tests, a restart in-process).
    static void Reset();

private:
    static void DeriveBoundary(std::int64_t serverTime);
    static std::int64_t CheckPeriod() { return s_remainTime > 120 ? 60 : 5; }
    static void SetRemainTime(std::int64_t seconds);
    static engine::Routine Countdown();

    static inline std::int64_t s_timeStampRefresh = 0;
    static inline std::int64_t s_remainTime = NoBoundary;
    static inline int s_timeZone = 1;
    static inline engine::RoutineHandle s_timerCo;
    static inline std::int64_t _GameStartTimeStamp = 0;
    static inline engine::Ref<engine::Component> s_checker;
};

}  // namespace game
