/*
 * Converts between Unix seconds and server-zone wall times, and writes moments and durations as
 * text. Server moments go through ConvertIntDateTime, which adds Config::TimeZone, to
 * Cultures::FormatDateTime; GetConfigTimeStamp takes the same offset off on the way back.
 * Durations are cut into units by integer division before the numbers go into a pattern or a
 * language text. The only state that changes here is the pattern cache in ConvertCountdownFormat.
 */
#include "core/ProcessState.h"
#include "core/Utils.Time.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "core/Config.h"
#include "core/Cultures.h"
#include "core/IServerTime.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "engine/Clock.h"

namespace game::Utils {

namespace {

using namespace std::chrono;
using Ticks = pivotra::KTTimeUtils::Ticks;

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;

// The cast drops the fraction toward zero, so half a second before the epoch gives 0, not -1.
std::int64_t Seconds(DateTime time) { return duration_cast<seconds>(time - Jan1St1970).count(); }

// At least two digits.
std::string Pad2(std::int64_t value) {
    std::string digits = std::to_string(value);
    // 7 becomes "07" and 123 stays whole; a negative value keeps its sign and gets no padding.
    return value >= 0 && value < 10 ? "0" + digits : digits;
}
std::string Pad3(std::int64_t value) {
    std::string digits = std::to_string(value);
    if (value >= 0 && digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

struct Span {
    std::int64_t days, hours, minutes, seconds;
};
// 93784 s splits into 1 day, 2 hours, 3 minutes and 4 seconds. Negative input would make negative
// parts, so callers clamp to 0 first.
Span SpanOf(std::int64_t s) {
    return {s / kSecondsPerDay, (s / kSecondsPerHour) % 24, (s / kSecondsPerMinute) % 60, s % 60};
}

// A stamp outside the calendar is written as 1970-01-01 00:00, because ConvertIntDateTime falls
// back to the epoch.
std::string FormatServerTime(std::int64_t serverTime, std::string_view pattern) {
    return Cultures::FormatDateTime(ConvertIntDateTime(serverTime), pattern);
}

// Reads `count` digits from `at`, or gives -1 at the first other character, signs and blanks
// included. There is no bounds check: the caller must have checked the length.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::int64_t ConvertUTCDateTimeMillisecond(DateTime utcTime) {
    return duration_cast<milliseconds>(utcTime - Jan1St1970).count();
}

int ConvertUTCDateTimeInt(DateTime utcTime) { return static_cast<int>(Seconds(utcTime)); }

std::int64_t GetUTCTimeStamp(DateTime utcTime) { return Seconds(utcTime); }

// Inverse of ConvertIntDateTime: with a TimeZone of 8, the wall time 1970-01-01 08:00 gives 28800
// - 28800 = 0.
std::int64_t GetConfigTimeStamp(DateTime cfgTime) {
    return Seconds(cfgTime) - static_cast<std::int64_t>(Config::TimeZone) * kSecondsPerHour;
}

bool TryParseDateToTimestamp(std::string_view timeString, std::int64_t& timeStamp) {
    // Set before the first check, so each early return leaves 0 behind.
    timeStamp = 0;
    // "yyyyMMdd HH:mm:ss"
    if (timeString.size() != 17 || timeString[8] != ' ' || timeString[11] != ':' || timeString[14] != ':') return false;
    const int y = Digits(timeString, 0, 4), mo = Digits(timeString, 4, 2), d = Digits(timeString, 6, 2);
    const int h = Digits(timeString, 9, 2), mi = Digits(timeString, 12, 2), s = Digits(timeString, 15, 2);
    // A failed Digits call gives -1 and is caught here. Month and day need no upper limit yet,
    // since date.ok() tests them against the calendar.
    if (y < 1 || mo < 0 || d < 0 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Refuses month 13 or day 0, and knows leap years: 20240229 passes, 20230229 does not.
    if (!date.ok()) return false;
    const DateTime wall = DateTime{local_days{date}} + hours{h} + minutes{mi} + seconds{s};
    timeStamp = GetConfigTimeStamp(wall);
    return true;
}

DateTime ConvertIntDateTime(std::int64_t timestamp) {
    static const DateTime first{local_days{year{1} / 1 / 1}};
    // One tick before year 10000, so the last second of 9999 is still accepted with its fraction.
    static const DateTime last = DateTime{local_days{year{10000} / 1 / 1}} - Ticks{1};
    const std::int64_t offset = static_cast<std::int64_t>(Config::TimeZone) * kSecondsPerHour;
    // Ticks reach about 29000 years either side of the epoch: check before adding.
    const std::int64_t limit = Seconds(last) + 1;
    // Both values are held to about 8000 years of seconds, so their sum stays near 16000 years at
    // most and fits the tick range. The exact calendar check follows on the sum, because the
    // offset can push a stamp near either end over it.
    if (timestamp > limit || timestamp < -limit || offset > limit || offset < -limit) return Jan1St1970;
    const DateTime wall = Jan1St1970 + seconds{timestamp + offset};
    if (wall < first || wall > last) return Jan1St1970;
    return wall;
}

std::string GetDate(std::string_view format) {
    const std::int64_t now = Services::Get<IServerTime>().ServerTime();
    return Cultures::FormatDateTime(ConvertIntDateTime(now), format);
}

std::string FormatServerDate(std::int64_t serverTime) { return FormatServerTime(serverTime, "yyyy-MM-dd"); }
std::string FormatMMDDHHMMDate(std::int64_t serverTime) { return FormatServerTime(serverTime, "MM-dd HH:mm"); }
std::string FormatHHMMData(std::int64_t serverTime) { return FormatServerTime(serverTime, "HH:mm"); }

std::string GetNowStrWithMS(bool useUTC) {
    // This is the device clock, so Config::TimeZone plays no part.
    const engine::Clock& clock = engine::Clock::Current();
    const std::int64_t micros = useUTC ? clock.UtcNowMicros() : clock.LocalNowMicros();
    const DateTime now = Jan1St1970 + duration_cast<Ticks>(microseconds{micros});
    // Floor rather than a cast keeps the remainder between 0 and 999 even before the epoch, as
    // Pad3 needs.
    const std::int64_t ms = floor<milliseconds>(now - floor<seconds>(now)).count();
    return Cultures::FormatDateTime(now, "yyyy-MM-dd HH:mm:ss") + "." + Pad3(ms);
}

std::string SecondToHMS(std::int64_t value) {
    const std::int64_t hours = value / kSecondsPerHour;
    const std::int64_t minutes = (value / kSecondsPerMinute) % 60;
    const std::int64_t secs = value % 60;
    // 35999 s is 9:59:59, the last value with a one-digit hour; from 36000 on the hours bring
    // their own two digits.
    std::string out = (value <= 35999 ? "0" : "") + std::to_string(hours);
    out += (minutes <= 9 ? ":0" : ":") + std::to_string(minutes);
    out += (secs <= 9 ? ":0" : ":") + std::to_string(secs);
    return out;
}

std::string GetTimeStringDHM(std::int64_t time) {
    const Span s = SpanOf(std::max<std::int64_t>(0, time));
    return Language::GetText("Common.Time.DHM", Pad2(s.days), Pad2(s.hours), Pad2(s.minutes));
}

std::string GetTimeStringDH(std::int64_t time) {
    const Span s = SpanOf(std::max<std::int64_t>(0, time));
    return Language::GetText("Common.Time.DH", Pad2(s.days), Pad2(s.hours));
}

std::string GetTimeStringHMS(std::int64_t time) {
    const Span s = SpanOf(std::max<std::int64_t>(0, time));
    return Language::GetText("Common.Time.HMS", Pad2(s.hours), Pad2(s.minutes), Pad2(s.seconds));
}

std::string GetTimeStringFullHMS(std::int64_t time) {
    const Span s = SpanOf(std::max<std::int64_t>(0, time));
    // Folds the days back into the hours: 90000 s is 1 day and 1 hour, written as 25, where
    // GetTimeStringHMS writes 01.
    return Language::GetText("Common.Time.FullHMS", Pad2(s.days * 24 + s.hours), Pad2(s.minutes), Pad2(s.seconds));
}

std::string GetTimeStringDHMS(std::int64_t time) {
    const Span s = SpanOf(std::max<std::int64_t>(0, time));
    std::string clock = Pad2(s.hours) + ":" + Pad2(s.minutes) + ":" + Pad2(s.seconds);
    if (s.days < 1) return clock;
    return Language::GetText("Common.LeftTime.Days", Pad2(s.days)) + " " + clock;
}

std::string GetMillisecondString(std::int64_t milliSecond) {
    const std::int64_t minutes = (milliSecond / 60000) % 60;
    const std::int64_t secs = (milliSecond / 1000) % 60;
    // 65432 ms gives "01:05.432".
    return Pad2(minutes) + ":" + Pad2(secs) + "." + Pad3(milliSecond % 1000);
}

// The reference points into the cache. Map nodes stay in place as patterns are added, so it holds
// until the clear callback given to ProcessState::Join runs.
const std::string& ConvertCountdownFormat(std::string_view format) {
    static std::map<std::string, std::string, std::less<>> cache;
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("Utils ConvertCountdownFormat", [] { cache.clear(); });
    if (auto it = cache.find(format); it != cache.end()) return it->second;
    std::string converted(format);
    // The search resumes after each inserted text, and no replacement contains a later pattern, so
    // nothing is converted twice: "hh:mm" becomes "{0:00}:{1:00}".
    for (const auto& [from, to] : {std::pair{"hh", "{0:00}"}, std::pair{"mm", "{1:00}"}, std::pair{"ss", "{2:00}"}}) {
        const std::string_view pattern = from;
        for (std::size_t at = converted.find(pattern); at != std::string::npos;
             at = converted.find(pattern, at + std::string_view(to).size()))
            converted.replace(at, pattern.size(), to);
    }
    return cache.emplace(std::string(format), std::move(converted)).first->second;
}

std::string GetCountdownString(std::int64_t leftSecond, std::string_view format) {
    // The pattern decides who carries the hours: 3725 s is 1, 2, 5 with "hh" but 0, 62, 5 without.
    // The unused 0 is still passed, so minutes and seconds keep their places 1 and 2.
    const bool hasHours = format.find("hh") != std::string_view::npos;
    const std::int64_t hours = hasHours ? leftSecond / kSecondsPerHour : 0;
    const std::int64_t minutes = hasHours ? (leftSecond / kSecondsPerMinute) % 60 : leftSecond / kSecondsPerMinute;
    const std::int64_t secs = leftSecond % 60;
    const std::string& converted = ConvertCountdownFormat(format);
    try {
        return StringUtils::Format(converted, hours, minutes, secs);
    } catch (const FormatException& e) {
        // Patterns come from language texts: a broken one is shown as it is.
        KTDebug::LogWarning("Utils", "countdown pattern \"" + std::string(format) + "\" is not valid: " + e.what());
        return std::string(format);
    }
}

std::string GetCountDownLongString(std::int64_t leftSecond) {
    std::string text;
    std::int64_t s = leftSecond;
    // The comparison is strict, so exactly 86400 s is told as 24 hours and exactly 3600 s as 60
    // minutes. 90061 s passes all three tests: 1 day, then 1 hour of the remaining 3661, then 1
    // minute of the remaining 61.
    if (s > kSecondsPerDay) {
        text += Language::GetText("Common.LeftTime.Days", s / kSecondsPerDay);
        s %= kSecondsPerDay;
    }
    if (s > kSecondsPerHour) {
        text += Language::GetText("Common.LeftTime.Hours", s / kSecondsPerHour);
        s %= kSecondsPerHour;
    }
    // A total of 60 s or less adds no part, and the result is empty.
    if (s >= 61) text += Language::GetText("Common.LeftTime.Minute", s / kSecondsPerMinute);
    return text;
}

// Names the largest unit only: 90000 s is 1 day, 86400 s is 24 hours, and 3600 s or less gets the
// text without a number.
std::string GetLeftTimeStringRoughly(std::int64_t leftSecond) {
    if (leftSecond > kSecondsPerDay) return Language::GetText("Common.LeftTime.Days", leftSecond / kSecondsPerDay);
    if (leftSecond > kSecondsPerHour) return Language::GetText("Common.LeftTime.Hours", leftSecond / kSecondsPerHour);
    return Language::GetText("Common.LeftTime.NotEnoughOneHour", true);
}

std::string GetLeftTimeString(std::int64_t leftSecond) {
    if (leftSecond > kSecondsPerDay) return Language::GetText("Common.LeftTimeStr.Days", leftSecond / kSecondsPerDay);
    // 3600 s falls on this side and reads as 60 minutes; below 60 s the number is 0.
    if (leftSecond <= kSecondsPerHour)
        return Language::GetText("Common.LeftTimeStr.Minute", leftSecond / kSecondsPerMinute);
    return Language::GetText("Common.LeftTimeStr.Hours", leftSecond / kSecondsPerHour);
}

std::string GetLast24Hour(std::int64_t leftSecond) {
    // Longer than a day gives an empty text; exactly 86400 s still gives 24 hours.
    if (leftSecond > kSecondsPerDay) return {};
    if (leftSecond <= kSecondsPerHour) return Language::GetText("Common.LeftTime.Minute", leftSecond / kSecondsPerMinute);
    return Language::GetText("Common.LeftTime.Hours", leftSecond / kSecondsPerHour);
}

std::string GetLeftTimeHours(std::int64_t leftSecond) {
    // Never below 1, so 1800 s counts as 1 hour; days are not split off, so 90000 s gives 25.
    return Language::GetText("Common.LeftTime.Hours", std::max<std::int64_t>(leftSecond / kSecondsPerHour, 1));
}

std::string GetTimeStringBeforeNow(std::int64_t time) {
    // Under a minute counts as 1, the same text as for 60 to 119 s.
    if (time <= 59) return Language::GetText("UI.msg.minute", std::int64_t{1});
    if (time <= 3599) return Language::GetText("UI.msg.minute", time / kSecondsPerMinute);
    if (time <= 86399) return Language::GetText("UI.msg.hour", time / kSecondsPerHour);
    return Language::GetText("UI.msg.day", time / kSecondsPerDay);
}

std::string GetTimeStringBeforeToday(std::int64_t second) {
    const std::int64_t days = Services::Get<IServerTime>().GetDaysBeforeNow(second);
    // Day count 0 has its own text; any other count goes into the day text unchanged.
    if (days == 0) return Language::GetText("UI.msg.Today", true);
    return Language::GetText("UI.msg.day", days);
}

}  // namespace game::Utils
