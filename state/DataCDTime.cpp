/*
 * Keeps a countdown as an absolute end time and works out what is left from the local clock at
 * each read, so nothing has to tick.
 */
#include "state/DataCDTime.h"

#include <algorithm>
#include <cmath>

#include "engine/Clock.h"

namespace game {

namespace {

LocalDateTime Now() { return LocalDateTime(std::chrono::microseconds(engine::Clock::Current().LocalNowMicros())); }

}  // namespace

DataCDTime::DataCDTime() : EndTime(Now()) {}

void DataCDTime::set_RemainTime(std::int32_t seconds) {
    remTime = seconds;
    EndTime = Now() + std::chrono::seconds(seconds);
}

std::int32_t DataCDTime::RemainTime() const {
    // The cast drops the fraction: 1.9 seconds left read as 1.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(EndTime - Now()).count();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, INT32_MAX));
}

std::int32_t DataCDTime::RemainTimeDay() const {
    double days = std::chrono::duration<double, std::ratio<86400>>(EndTime - Now()).count();
    // Adding one before truncating rounds up: 0.25 becomes 1.25, then 1.
    if (days > std::trunc(days)) days += 1;
    return static_cast<std::int32_t>(std::clamp(std::trunc(days), 0.0, double{INT32_MAX}));
}

}  // namespace game
