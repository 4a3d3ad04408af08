/*
 * Follows the server's day on the device clock: the login's server time becomes a number of
 * seconds to the next midnight, which is added to the device time to give the boundary the day
 * queries rest on. FrameCheck recomputes the remaining time from that boundary and raises the day,
 * while the countdown only keeps the estimate moving between checks so the cadence can quicken.
 * Until init has run, UpdateRemainTime reports NoBoundary and FrameCheck raises nothing. The date
 * conversions do not use the boundary.
 */
#include "state/NewDays.h"

#include <stdexcept>

#include "state/Global.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Yielders.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Sleep.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("NewDays", &game::NewDays::Reset);

namespace game {

namespace {

// 0001-01-01 00:00:00 and 9999-12-31 23:59:59 in Unix seconds: the dates the game
// shows and stores.
constexpr std::int64_t kMinDateSeconds = -62135596800;
constexpr std::int64_t kMaxDateSeconds = 253402300799;

// Integer division truncates toward zero, so one is taken off when the signs differ and a
// remainder is left: FloorDiv(-1, 60) is -1 and FloorMod(-1, 60) is 59.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

LocalDateTime AtSeconds(std::int64_t seconds) { return LocalDateTime(std::chrono::seconds(seconds)); }

// `timestamp + offset` as a date, or nothing (false) when out of range.
bool ShiftedDate(std::int64_t timestamp, std::int64_t offset, LocalDateTime& out) {
    std::int64_t seconds = 0;
    if (__builtin_add_overflow(timestamp, offset, &seconds)) throw std::overflow_error("time stamp out of range");
    // The range check also keeps the conversion from seconds to microseconds within 64 bits.
    if (seconds < kMinDateSeconds || seconds > kMaxDateSeconds) return false;
    out = AtSeconds(seconds);
    return true;
}

}  // namespace

std::int64_t NewDays::LocalTimeStamp() { return FloorDiv(engine::Clock::Current().UtcNowMicros(), 1'000'000); }

std::int64_t NewDays::LocalTimeStampMilliseconds() { return FloorDiv(engine::Clock::Current().UtcNowMicros(), 1'000); }

void NewDays::init() {
    s_remainTime = NoBoundary;
    s_timeZone = Config::TimeZone;
    // Each login pairs a fresh game-start stamp with its own server time, so the server
    // clock (login time + local time since this stamp) follows the latest login.
    _GameStartTimeStamp = LocalTimeStamp();
    DeriveBoundary(Global::userData ? Global::userData->LoginTimeStamp() : 0);
    // An earlier login's countdown must stop first, or two would run and take off two seconds each
    // second.
    CoroutineProxy::Stop(s_timerCo);
    s_timerCo = CoroutineProxy::Start(Countdown());
}

// Only the distance to midnight comes from the server, so a device clock that is set wrong does no
// harm. With a zone of 1 and a server time of 84600 (23:30 UTC, 00:30 there), 86400 - 84600 - 3600
// is -1800, which wraps to 84600 seconds, or 23.5 hours.
void NewDays::DeriveBoundary(std::int64_t serverTime) {
    std::int64_t toNextDay =
        FloorMod(SecondPerDay - FloorMod(serverTime, SecondPerDay) - s_timeZone * SecondPerHour, SecondPerDay);
    // At the server's midnight itself the day has just begun; the next one is a day
    // away, not due at once.
    if (toNextDay == 0) toNextDay = SecondPerDay;
    s_timeStampRefresh = LocalTimeStamp() + toNextDay;
}

engine::Routine NewDays::Countdown() {
    for (;;) {
        co_await Yielders::GetWaitForSeconds(1);
        // NoBoundary is a marker, not a time, and would be lost if it were counted down.
        if (s_remainTime != NoBoundary) SetRemainTime(s_remainTime - 1);
    }
}

std::int64_t NewDays::UpdateRemainTime(std::int64_t stamp) {
    if (_GameStartTimeStamp == 0) return NoBoundary;
    if (stamp != 0) DeriveBoundary(stamp);
    SetRemainTime(s_timeStampRefresh - LocalTimeStamp());
    return s_remainTime;
}

void NewDays::SetRemainTime(std::int64_t seconds) {
    // Taken before the write so both cadences can be compared: going from 121 to 120 seconds
    // changes the period from 60 frames to 5 and wakes the sleeper.
    const std::int64_t period = CheckPeriod();
    s_remainTime = seconds;
    // A sleeper until a check at the slow cadence would pass over the fast one's.
    if (CheckPeriod() < period && s_checker) engine::Wake(*s_checker);
}

void NewDays::FrameCheck(std::int64_t frameCount) {
    if (frameCount % CheckPeriod() != 0) return;
    if (UpdateRemainTime(0) < 1) NewDay();
}

void NewDays::SleepUntilNextCheck(engine::Component& checker, std::int64_t frameCount) {
    const std::int64_t period = CheckPeriod();
    s_checker = &checker;
    // Rounds up to the next multiple, strictly after this frame: with a period of 60, both 120 and
    // 130 give 180.
    engine::SleepUntilFrame(checker, frameCount - frameCount % period + period);
}

void NewDays::NewDay() {
    // Listeners run before the boundary moves, so day queries made inside them still measure from
    // the start of the day that ended.
    EventCenter::Invoke(EventNames::NewDays);
    s_timeStampRefresh += SecondPerDay;
}

bool NewDays::IsTodayForSecondBefore(std::int64_t secondsBefore) {
    return secondsBefore < LocalTimeStamp() - s_timeStampRefresh + SecondPerDay;
}

bool NewDays::IsTodayForTimestamp(std::int64_t timestamp) {
    return IsTodayForSecondBefore(LocalTimeStamp() - timestamp);
}

std::int64_t NewDays::GetDaysBeforeNow(std::int64_t secondsBefore) {
    // The boundary less one day is the start of today. At 10:00 this is 36000, so 100000 seconds
    // ago gives 64000 / 86400 + 1 = 1 and 130000 gives 2.
    const std::int64_t elapsedToday = LocalTimeStamp() - s_timeStampRefresh + SecondPerDay;
    if (secondsBefore < elapsedToday) return 0;
    return (secondsBefore - elapsedToday) / SecondPerDay + 1;
}

LocalDateTime NewDays::ConvertIntDateTime(std::int64_t timestamp) {
    LocalDateTime out;
    try {
        if (ShiftedDate(timestamp, std::int64_t{Config::TimeZone} * SecondPerHour, out)) return out;
    } catch (const std::exception& e) {
        // Only an overflowing sum is logged; a date merely out of range reaches the same fallback
        // silently.
        KTDebug::LogException(LogTag, e);
    }
    return AtSeconds(0);
}

LocalDateTime NewDays::Convert2LocalDateTime(std::int64_t timestamp) {
    LocalDateTime out;
    try {
        const std::int64_t offset = std::int64_t{engine::Clock::Current().ZoneOffsetMinutes()} * SecondPerMinute;
        if (ShiftedDate(timestamp, offset, out)) return out;
    } catch (const std::exception&) {
        // Falls back to the server's date below.
    }
    return ConvertIntDateTime(timestamp);
}

std::int64_t NewDays::UnixTimeStampUTC(LocalDateTime dateTime) {
    // The offset is the clock's present one, whatever the date: at 120 minutes, 08:00 becomes
    // 06:00 UTC.
    const auto offset = std::chrono::minutes(engine::Clock::Current().ZoneOffsetMinutes());
    return UnixTimeStampUTC(UtcDateTime((dateTime - offset).time_since_epoch()));
}

std::int64_t NewDays::UnixTimeStampUTC(UtcDateTime dateTime) {
    return std::chrono::duration_cast<std::chrono::seconds>(dateTime.time_since_epoch()).count();
}

void NewDays::Reset() {
    if (s_timerCo.IsRunning()) s_timerCo.Stop();
    s_timerCo = {};
    s_timeStampRefresh = 0;
    s_remainTime = NoBoundary;
    s_timeZone = Config::TimeZone;
    _GameStartTimeStamp = 0;
    // Dropped so that a later SetRemainTime cannot wake a component from the previous run.
    s_checker = nullptr;
}

}  // namespace game
