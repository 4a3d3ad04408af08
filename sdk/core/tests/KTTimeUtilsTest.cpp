/*
 * Checks the SDK's time functions and a stopwatch built on its uptime clock. The engine supplies a
 * wall clock, which can be set to any time, and an uptime, which only Advance moves in these
 * tests. A server time passed to UpdateServerTime is tied to both clocks at that moment, and later
 * server times are that value plus what has passed on one of them. The stopwatch tests advance the
 * virtual clock between start and stop, so their totals are exact.
 */
#include "sdk/core/KTTimeUtils.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "sdk/core/KTStopWatch.h"
#include "sdk/core/tests/SdkFixture.h"

namespace pivotra {
namespace {

using namespace std::chrono;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class KTTimeUtilsTest : public test::SdkTest {
protected:
    static constexpr std::int64_t kStartMs = 1767225600LL * 1000;  // the virtual clock's start
};

TEST_F(KTTimeUtilsTest, ClocksReadTheEngineClock) {
    EXPECT_EQ(KTTimeUtils::CurrentUnixMs(), kStartMs);
    EXPECT_EQ(KTTimeUtils::GetUptime(), 0);
    clock().Advance(1.5);
    EXPECT_EQ(KTTimeUtils::CurrentUnixMs(), kStartMs + 1500);
    EXPECT_EQ(KTTimeUtils::GetUptime(), 1500);
    clock().SetUtcNowMicros(0);
    EXPECT_EQ(KTTimeUtils::CurrentUnixMs(), 0);
    EXPECT_EQ(KTTimeUtils::GetUptime(), 1500) << "uptime ignores changes of the wall clock";
}

TEST_F(KTTimeUtilsTest, BeforeSynchronisationServerTimeFallsBackWithAWarning) {
    EXPECT_EQ(KTTimeUtils::UptimeToServerTime(5000), kStartMs) << "the argument is ignored";
    EXPECT_EQ(KTTimeUtils::LocalDateTime2ServerTime(1234), 1234);
    // Each fallback call logs its own warning, so two calls leave two lines.
    EXPECT_THAT(lines(), ElementsAre(HasSubstr("[Warning][Pivotra][KTTimeUtils] Server time not set!!! use sys datetime instead."),
                                     HasSubstr("Server time not set!!!")));
}

TEST_F(KTTimeUtilsTest, AfterSynchronisationBothLocalClocksMapToServerTime) {
    clock().Advance(1.0);  // uptime 1000
    KTTimeUtils::UpdateServerTime(1'700'000'000'000);
    // The server time was given at uptime 1000, so uptime 4000 lies 3000 ms after it. The argument
    // may be in the future; the current uptime is still 1000.
    EXPECT_EQ(KTTimeUtils::UptimeToServerTime(4000), 1'700'000'003'000);
    clock().Advance(2.0);
    EXPECT_EQ(KTTimeUtils::ServerTimeFromUptimeNow(), 1'700'000'002'000);
    EXPECT_EQ(KTTimeUtils::ServerTimeFromLocalDateTimeNow(), 1'700'000'002'000);
    // The device clock jumps an hour: the uptime form is immune, the wall form follows.
    clock().SetUtcNowMicros(clock().UtcNowMicros() + 3'600'000'000LL);
    EXPECT_EQ(KTTimeUtils::ServerTimeFromUptimeNow(), 1'700'000'002'000);
    // Two seconds have passed since the synchronisation, and the jump adds 3,600,000 ms to the
    // wall clock, which this form carries over in full.
    EXPECT_EQ(KTTimeUtils::ServerTimeFromLocalDateTimeNow(), 1'700'003'602'000);
    EXPECT_TRUE(lines().empty());
}

TEST_F(KTTimeUtilsTest, AServerTimeOfZeroCountsAsUnsynchronised) {
    // Zero is the mark for "not set", so this call leaves the fallback and its warning in force.
    KTTimeUtils::UpdateServerTime(0);
    EXPECT_EQ(KTTimeUtils::UptimeToServerTime(10), kStartMs);
    EXPECT_EQ(lines().size(), 1u);
}

TEST(KTTimeUtilsDateTest, DateTimesConvertWithoutZones) {
    using DT = KTTimeUtils::DateTime;
    const DT beforeEpoch = KTTimeUtils::UnixEpoch - seconds(1);
    // Times before 1970 are refused unless the second argument allows them.
    EXPECT_THROW(KTTimeUtils::DateTimeToUnixMs(beforeEpoch), std::invalid_argument);
    EXPECT_EQ(KTTimeUtils::DateTimeToUnixMs(beforeEpoch, true), -1000);
    EXPECT_EQ(KTTimeUtils::DateTimeToUnixMs(KTTimeUtils::UnixEpoch + microseconds(500)), 0);
    // Minus 1500 microseconds is -1.5 ms, and dropping the fraction gives -1, where rounding down
    // would give -2.
    EXPECT_EQ(KTTimeUtils::DateTimeToUnixMs(KTTimeUtils::UnixEpoch - microseconds(1500), true), -1) << "toward zero";
    // A DateTime carries no zone and is converted as if it were UTC, so the expected number holds
    // whatever the machine's time zone is.
    const DT someDay = DT(local_days{year{2024} / 3 / 1} + hours(15));
    EXPECT_EQ(KTTimeUtils::DateTimeToUnixMs(someDay), 1709305200000);
    EXPECT_EQ(KTTimeUtils::UnixMsToDateTime(1709305200000), someDay);
}

TEST(KTTimeUtilsDateTest, CountsToMillisecondsTruncate) {
    EXPECT_EQ(KTTimeUtils::MsOfSeconds(1.9999), 1999);
    EXPECT_EQ(KTTimeUtils::MsOfDays(-0.5), -43'200'000);
    EXPECT_EQ(KTTimeUtils::MsOfMinutes(1.5), 90'000);
    EXPECT_EQ(KTTimeUtils::MsOfHours(2), 7'200'000);
    // A product too large for 64 bits is held at the largest value, and NaN gives 0; a plain cast
    // of either would be undefined behaviour.
    EXPECT_EQ(KTTimeUtils::MsOfDays(1e300), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(KTTimeUtils::MsOfSeconds(std::nan("")), 0);
}

class KTStopWatchTest : public test::SdkTest {
protected:
    // Runs one named task that lasts exactly ms on the virtual clock; Advance takes seconds.
    void RunTask(KTStopWatch& w, const std::string& name, double ms) {
        w.Start(name);
        clock().Advance(ms / 1000);
        w.Stop();
    }
};

TEST_F(KTStopWatchTest, TimesTasksOnTheUptimeClock) {
    KTStopWatch w("probe");
    RunTask(w, "connect", 30);
    RunTask(w, "request", 10);
    EXPECT_EQ(w.GetTaskCount(), 2);
    EXPECT_EQ(w.GetTotalTimeMillis(), 40);
    EXPECT_DOUBLE_EQ(w.GetTotalTimeSeconds(), 0.04);
    EXPECT_EQ(w.GetLastTaskName(), "request");
    EXPECT_EQ(w.GetLastTaskTimeMillis(), 10);
    EXPECT_EQ(w.ShortSummary(), "StopWatch 'probe': running time (millis) = 40");
    // The share is the task's time over the total: 30 of 40 ms is 75.00 %.
    EXPECT_EQ(w.PrettyPrint(),
              "StopWatch 'probe': running time (millis) = 40\n"
              "-----------------------------------------\n"
              "ms     %     Task name\n"
              "-----------------------------------------\n"
              "  30  75.00 %  connect\n"
              "  10  25.00 %  request\n");
    EXPECT_EQ(w.ToString(),
              "StopWatch 'probe': running time (millis) = 40; [connect] took 30  = 75.00 %; [request] took 10  = 25.00 %");
}

TEST_F(KTStopWatchTest, MisuseFailsWithItsMessageAndChangesNothing) {
    KTStopWatch w;
    // Returns the text of a logic_error, or "no failure" if nothing was thrown. An exception of
    // another type passes through and fails the test.
    const auto message = [](auto&& f) {
        try {
            f();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(message([&] { w.Stop(); }), "Can't stop StopWatch: it's not running");
    EXPECT_EQ(message([&] { w.GetLastTaskName(); }), "No tasks run: can't get last task name");
    EXPECT_EQ(message([&] { w.GetLastTaskTimeMillis(); }), "No tasks run: can't get last task interval");
    EXPECT_EQ(message([&] { w.GetLastTaskInfo(); }), "No tasks run: can't get last task info");
    w.Start("a");
    EXPECT_EQ(message([&] { w.Start("b"); }), "Can't start StopWatch: it's already running");
    w.Stop();
    // The refused Start("b") did not replace the running task, so Stop closed "a".
    EXPECT_EQ(w.GetLastTaskName(), "a");
}

TEST_F(KTStopWatchTest, TasksNotKeptAreStillCountedAndTotalled) {
    KTStopWatch w("x");
    // Set before the first task: the count and total go on without the list (5 + 7 = 12), while
    // whatever needs the single tasks throws or prints a notice.
    w.SetKeepTaskList(false);
    RunTask(w, "a", 5);
    RunTask(w, "b", 7);
    EXPECT_EQ(w.GetTaskCount(), 2);
    EXPECT_EQ(w.GetTotalTimeMillis(), 12);
    EXPECT_THROW(w.GetTaskInfo(), std::logic_error);
    EXPECT_TRUE(w.PrettyPrint().ends_with("\nNo task info kept"));
    EXPECT_TRUE(w.ToString().ends_with("; no task info kept"));
}

TEST_F(KTStopWatchTest, ZeroTotalShowsNotANumber) {
    KTStopWatch w;
    RunTask(w, "instant", 0);
    // With a total of 0 the share would be 0 divided by 0, so the column shows NaN in place of a
    // percentage.
    EXPECT_THAT(w.PrettyPrint(), HasSubstr("  0  NaN  instant\n"));
}

}  // namespace
}  // namespace pivotra
