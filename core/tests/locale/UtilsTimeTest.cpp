/*
 * Pins the time helpers: durations and countdowns as text, time stamps in both directions, and
 * dates written in a culture's language. Three sources of time take part: the zone in
 * Config::TimeZone, the IServerTime service, and the engine's device clock with its own offset.
 * TimeTextTest adds the texts of the packed language file, which the duration phrases are built
 * from. Config::TimeZone is global, so a test that moves it away from 1 puts it back.
 */
#include "core/Utils.Time.h"

#include <gmock/gmock.h>

#include <chrono>

#include "core/Cultures.h"
#include "core/tests/locale/LocaleFixture.h"

namespace game::test {
namespace {

using namespace std::chrono;
using Utils::DateTime;

// Builds a wall time with no zone attached; the function under test decides which zone it is in.
// At(2024, 1, 1) is 1704067200 when read as UTC, but 1704063600 for GetConfigTimeStamp with the
// zone at +1.
DateTime At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return DateTime{local_days{year{y} / month{mo} / day{d}}} + hours{h} + minutes{mi} + seconds{s};
}

struct TextCase {
    std::int64_t value;
    std::string expected;
};

// The time texts of the packed English pack ("{0}d {1}h {2}m" and so on).
class TimeTextTest : public LocaleTest {
protected:
    void SetUp() override {
        LocaleTest::SetUp();
        // The phrases come from the language file, so it has to be read, frames included, before a
        // text function is called.
        ReadPacked();
    }
    // A function pointer prints no name, so `what` carries it into the failure message.
    void Check(const char* what, std::string (*text)(std::int64_t), const std::vector<TextCase>& cases) {
        for (const TextCase& c : cases) EXPECT_EQ(text(c.value), c.expected) << what << "(" << c.value << ")";
    }
};

// The hours grow past two digits instead of wrapping into days: 360000 / 3600 = 100.
TEST(TimeTest, SecondToHMSPadsToTwoDigitsAndDoesNotCapHours) {
    for (const auto& [value, text] : std::vector<std::pair<std::int64_t, std::string>>{
             {0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {35999, "09:59:59"}, {36000, "10:00:00"},
             {360000, "100:00:00"}, {86399, "23:59:59"}})
        EXPECT_EQ(Utils::SecondToHMS(value), text) << value;
}

// Without "hh" the hours go into the minutes: 5400 s is "90:00", but "01:30:00" with hours shown.
// Seconds do not absorb minutes in the same way, so 61 with "ss s" gives 01. Just the doubled
// letters are placeholders; a single h, m or s is plain text.
TEST(TimeTest, CountdownPatternsShowAllMinutesWithoutHours) {
    struct Case {
        std::int64_t left;
        const char* pattern;
        const char* expected;
    };
    for (const Case& c : {Case{5400, "mm:ss", "90:00"}, Case{5400, "hh:mm:ss", "01:30:00"}, Case{59, "mm:ss", "00:59"},
                          Case{360000, "hh:mm", "100:00"}, Case{3725, "hh h mm m", "01 h 02 m"},
                          Case{61, "ss s", "01 s"}})
        EXPECT_EQ(Utils::GetCountdownString(c.left, c.pattern), c.expected) << c.pattern << " " << c.left;
    // The argument positions are fixed, 0 for hours, 1 for minutes and 2 for seconds.
    EXPECT_EQ(Utils::ConvertCountdownFormat("hh:mm:ss"), "{0:00}:{1:00}:{2:00}");
    EXPECT_EQ(&Utils::ConvertCountdownFormat("hh:mm:ss"), &Utils::ConvertCountdownFormat("hh:mm:ss"));  // cached
}

TEST(TimeTest, MillisecondsShowMinutesSecondsAndThreeDigits) {
    EXPECT_EQ(Utils::GetMillisecondString(83456), "01:23.456");
    // Whole hours are dropped, not carried into the minutes: 3600000 ms is exactly one hour and
    // shows as zero.
    EXPECT_EQ(Utils::GetMillisecondString(3600000), "00:00.000");
    EXPECT_EQ(Utils::GetMillisecondString(5), "00:00.005");
}

TEST(TimeTest, TimeStampsOfDateTimesAndConfigurationDates) {
    EXPECT_EQ(Utils::ConvertUTCDateTimeMillisecond(Utils::Jan1St1970 + milliseconds{1500}), 1500);
    // -1.5 ms becomes -1; rounding down would give -2.
    EXPECT_EQ(Utils::ConvertUTCDateTimeMillisecond(Utils::Jan1St1970 - microseconds{1500}), -1);  // toward zero
    EXPECT_EQ(Utils::ConvertUTCDateTimeInt(At(2024, 1, 1)), 1704067200);
    EXPECT_EQ(Utils::GetUTCTimeStamp(At(2024, 1, 1)), 1704067200);
    Config::TimeZone = 1;
    // Midnight at +1 is 23:00 UTC of the day before, hence 3600 less than the UTC stamp above.
    EXPECT_EQ(Utils::GetConfigTimeStamp(At(2024, 1, 1)), 1704063600);

    struct Case {
        const char* text;
        bool ok;
        std::int64_t stamp;
    };
    for (const Case& c : {Case{"20240101 00:00:00", true, 1704063600},  // 2023-12-31 23:00 UTC
                          Case{"20240229 23:59:59", true, 1709247599}, Case{"2024-01-01 00:00:00", false, 0},
                          Case{"20230229 00:00:00", false, 0}, Case{"20241301 00:00:00", false, 0},
                          Case{"20240101 24:00:00", false, 0}, Case{"20240101 00:00", false, 0},
                          Case{" 20240101 00:00:00", false, 0}, Case{"", false, 0}}) {
        // Starts at a value no case expects, so the check below proves that a failed parse writes
        // 0 and does not leave the variable as it was.
        std::int64_t stamp = -7;
        EXPECT_EQ(Utils::TryParseDateToTimestamp(c.text, stamp), c.ok) << c.text;
        EXPECT_EQ(stamp, c.stamp) << c.text;
    }
}

TEST(TimeTest, ServerDatesAreTheServerZonesWallTime) {
    Config::TimeZone = 1;
    EXPECT_EQ(Utils::FormatServerDate(0), "1970-01-01");
    EXPECT_EQ(Utils::FormatHHMMData(0), "01:00");
    EXPECT_EQ(Utils::FormatMMDDHHMMDate(1704063600), "01-01 00:00");
    // One second before the server's midnight, so the date is still the old one, though the UTC
    // hour is the same as for most of that hour's stamps.
    EXPECT_EQ(Utils::FormatServerDate(1704063599), "2023-12-31");
    // Out of the calendar: the epoch itself.
    EXPECT_EQ(Utils::FormatServerDate(std::int64_t{1} << 50), "1970-01-01");
    EXPECT_EQ(Utils::FormatServerDate(-(std::int64_t{1} << 50)), "1970-01-01");
    Config::TimeZone = -5;
    // At -5 the epoch falls on 19:00 of the previous day.
    EXPECT_EQ(Utils::FormatServerDate(0), "1969-12-31");
    Config::TimeZone = 1;
}

TEST(TimeTest, DatePatternsWriteNamesInTheCulturesLanguage) {
    const DateTime monday = At(2024, 1, 1, 13, 5, 9) + milliseconds{42};
    // 'at' in quotes is literal text, as is the h behind the backslash in the next pattern.
    EXPECT_EQ(Cultures::FormatDateTime(monday, "ddd, MMM d yyyy h:mm:ss tt 'at' fff"),
              "Mon, Jan 1 2024 1:05:09 PM at 042");
    EXPECT_EQ(Cultures::FormatDateTime(monday, "yy-M-d HH\\h ss.FFF"), "24-1-1 13h 09.042");
    // FFF drops trailing zeros, so 42 ms stays "042" in the pattern above, while a zero fraction
    // vanishes together with the point before it.
    EXPECT_EQ(Cultures::FormatDateTime(At(2024, 1, 1), "HH:mm:ss.FFF"), "00:00:00");
    const auto german = Cultures::Get("de-DE");
    ASSERT_TRUE(german);
    EXPECT_EQ(Cultures::FormatDateTime(monday, "dddd, d. MMMM yyyy", *german), "Montag, 1. Januar 2024");
    EXPECT_EQ(german->numberFormat.numberDecimalSeparator, ",");
    EXPECT_EQ(german->numberFormat.numberGroupSeparator, ".");
    // An unknown culture gives an empty result, not a fallback, so a caller has to test it before
    // use.
    EXPECT_FALSE(Cultures::Get("qq-ZZ"));
}

// 90061 is 86400 + 3600 + 60 + 1, one of each unit, which shows where a function drops or folds
// one: HMS loses the day, FullHMS turns it into 25 hours. Negative input counts as zero, and DHMS
// leaves the day part out below one full day.
TEST_F(TimeTextTest, DurationTextsFillTheLanguageTextsWithPaddedNumbers) {
    Check("GetTimeStringDHM", &Utils::GetTimeStringDHM, {{90061, "01d 01h 01m"}, {-5, "00d 00h 00m"}});
    Check("GetTimeStringDH", &Utils::GetTimeStringDH, {{90061, "01d 01h"}, {1209600, "14d 00h"}});
    Check("GetTimeStringHMS", &Utils::GetTimeStringHMS, {{90061, "01:01:01"}});  // the day is dropped
    Check("GetTimeStringFullHMS", &Utils::GetTimeStringFullHMS, {{90061, "25h 01m 01s"}});
    Check("GetTimeStringDHMS", &Utils::GetTimeStringDHMS,
          {{59, "00:00:59"}, {90061, "01d 01:01:01"}, {-1, "00:00:00"}, {86400, "01d 00:00:00"}});
}

// For time left, an exact boundary belongs to the smaller unit: 86400 is "24h" and 86401 is "1d".
// GetTimeStringBeforeNow works the other way, with 3600 already "1 h ago", and never goes below
// one minute.
TEST_F(TimeTextTest, TimeLeftTextsChangeUnitAtExactBoundaries) {
    Check("GetCountDownLongString", &Utils::GetCountDownLongString,
          {{86400, "24h"}, {86401, "1d"}, {3600, "60m"}, {3601, "1h"}, {60, ""}, {61, "1m"}, {90061, "1d1h1m"}});
    Check("GetLeftTimeStringRoughly", &Utils::GetLeftTimeStringRoughly,
          {{3600, "under an hour"}, {3601, "1h"}, {86400, "24h"}, {86401, "1d"}});
    Check("GetLeftTimeString", &Utils::GetLeftTimeString,
          {{59, "0 minutes"}, {3600, "60 minutes"}, {3601, "1 hours"}, {86401, "1 days"}});
    Check("GetLast24Hour", &Utils::GetLast24Hour, {{86401, ""}, {86400, "24h"}, {3600, "60m"}});
    Check("GetLeftTimeHours", &Utils::GetLeftTimeHours, {{100, "1h"}, {7300, "2h"}});
    Check("GetTimeStringBeforeNow", &Utils::GetTimeStringBeforeNow,
          {{0, "1 min ago"}, {59, "1 min ago"}, {3599, "59 min ago"}, {3600, "1 h ago"}, {86399, "23 h ago"},
           {86400, "1 d ago"}});
}

TEST_F(TimeTextTest, DatesOfTheServerComeFromTheBoundSources) {
    // The server time is 23:00 UTC on 2023-12-31, which is 2024-01-01 in the server's zone at +1.
    // The fake day count divides by 100, so 50 gives 0 days and 250 gives 2.
    InstallCoreFakes({.ServerTimeNow = [] { return std::int64_t{1704063600}; },
                      .GetDaysBeforeNow = [](std::int64_t seconds) { return seconds / 100; }});
    EXPECT_EQ(Utils::GetDate("yyyyMMdd"), "20240101");
    EXPECT_EQ(Utils::GetTimeStringBeforeToday(50), "today");
    EXPECT_EQ(Utils::GetTimeStringBeforeToday(250), "2 d ago");

    Services::Remove<IServerTime>();  // the device clock, 2026-01-01 00:00 UTC
    EXPECT_EQ(Utils::GetDate("yyyy-MM-dd HH"), "2026-01-01 01");
    // 480 minutes put the device eight hours ahead. GetNowStrWithMS follows this offset, not the
    // server's zone: true asks for UTC, false for device time. The 123456 microseconds are cut to
    // 123 ms.
    engine().clock().SetZoneOffsetMinutes(480);
    engine().virtualClock()->SetUtcNowMicros(1767225600LL * 1'000'000 + 123'456);
    EXPECT_EQ(Utils::GetNowStrWithMS(true), "2026-01-01 00:00:00.123");
    EXPECT_EQ(Utils::GetNowStrWithMS(false), "2026-01-01 08:00:00.123");
}

// A lone "{" makes the converted pattern an invalid format string. The caller gets the raw pattern
// back instead of an exception, with one log entry.
TEST_F(TimeTextTest, ABrokenCountdownPatternIsShownAsItIs) {
    EXPECT_EQ(Utils::GetCountdownString(5, "mm:ss {"), "mm:ss {");
    EXPECT_EQ(Logged("countdown pattern \"mm:ss {\" is not valid"), 1);
}

}  // namespace
}  // namespace game::test
