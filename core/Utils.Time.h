#pragma once
// The time family of Utils: Unix time stamps of date-times and of configuration dates,
// date texts of server times, and the localised texts of durations, time left,
// countdowns and of how long ago something happened.
//
// Time stamps are Unix seconds in UTC. Dates the player sees, and dates written in
// configuration tables, are wall times of the server's zone, Config::TimeZone whole
// hours east of UTC, so they read the same on every phone. Durations are whole seconds;
// divisions drop the remainder. Every visible word is a language text whose "{0}",
// "{1}", "{2}" receive the numbers. The server's time and days come from IServerTime.
// Engine thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/core/KTTimeUtils.h"

namespace game::Utils {

// A calendar date and time in 100 ns ticks, with no zone attached.
using DateTime = pivotra::KTTimeUtils::DateTime;
inline constexpr DateTime Jan1St1970 = pivotra::KTTimeUtils::UnixEpoch;

// Milliseconds / seconds from the epoch, truncated toward zero. Kinds are not
// converted: pass UTC date-times.
std::int64_t ConvertUTCDateTimeMillisecond(DateTime utcTime);
int ConvertUTCDateTimeInt(DateTime utcTime);
std::int64_t GetUTCTimeStamp(DateTime utcTime);
// A server-zone wall time as a Unix time stamp.
std::int64_t GetConfigTimeStamp(DateTime cfgTime);
// "yyyyMMdd HH:mm:ss" exactly, a server-zone wall time; false and 0 for other text.
bool TryParseDateToTimestamp(std::string_view timeString, std::int64_t& timeStamp);

// The server-zone wall time of a Unix time stamp; the epoch itself when out of the
// calendar's range (years 1 to 9999).
DateTime ConvertIntDateTime(std::int64_t timestamp);
// The server's time now written with a date pattern ("yyyyMMdd").
std::string GetDate(std::string_view format);
std::string FormatServerDate(std::int64_t serverTime);    // "yyyy-MM-dd"
std::string FormatMMDDHHMMDate(std::int64_t serverTime);  // "MM-dd HH:mm"
std::string FormatHHMMData(std::int64_t serverTime);      // "HH:mm"
// The device clock now, UTC or the device's local time: "yyyy-MM-dd HH:mm:ss.fff".
std::string GetNowStrWithMS(bool useUTC);

// "hh:mm:ss", hours not capped (360000 s is 100:00:00).
std::string SecondToHMS(std::int64_t value);
// Negative seconds count as 0; each number is written with at least two digits.
std::string GetTimeStringDHM(std::int64_t time);      // "Common.Time.DHM": days, hours of the day, minutes
std::string GetTimeStringDH(std::int64_t time);       // "Common.Time.DH"
std::string GetTimeStringHMS(std::int64_t time);      // "Common.Time.HMS": whole days dropped
std::string GetTimeStringFullHMS(std::int64_t time);  // "Common.Time.FullHMS": total hours
// "hh:mm:ss", preceded by "Common.LeftTime.Days" and a blank while a day remains.
std::string GetTimeStringDHMS(std::int64_t time);
// "mm:ss.fff" of milliseconds; whole hours dropped.
std::string GetMillisecondString(std::int64_t milliSecond);

// A countdown pattern ("hh:mm:ss", "mm:ss") filled with the time left; without "hh"
// the minutes are not capped (5400 s as "mm:ss" is 90:00).
std::string GetCountdownString(std::int64_t leftSecond, std::string_view format);
// The composite format of a countdown pattern: "hh", "mm", "ss" become "{0:00}",
// "{1:00}", "{2:00}". Cached per pattern.
const std::string& ConvertCountdownFormat(std::string_view format);
// Days (above 86400 s), hours (of the rest, above 3600) and minutes (of the rest, from
// 61) texts, joined with nothing between.
std::string GetCountDownLongString(std::int64_t leftSecond);
std::string GetLeftTimeStringRoughly(std::int64_t leftSecond);
std::string GetLeftTimeString(std::int64_t leftSecond);
std::string GetLast24Hour(std::int64_t leftSecond);
std::string GetLeftTimeHours(std::int64_t leftSecond);
// How long ago: minutes (at least 1), hours from 3600 s, days from 86400 s.
std::string GetTimeStringBeforeNow(std::int64_t time);
// "UI.msg.Today", or "UI.msg.day" with the server days between now and then.
std::string GetTimeStringBeforeToday(std::int64_t second);

}  // namespace game::Utils
