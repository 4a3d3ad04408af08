#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include "state/DataCDTime.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "state/tests/AppFixture.h"
#include "core/EventCenter.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"

namespace game::test {
namespace {

using namespace std::chrono;

constexpr std::int64_t kJan1 = 1767225600;  // 2026-01-01 00:00:00 UTC, where the virtual clock starts
constexpr std::int64_t kHour = 3600;

// The game controller's frame check, looked at every frame.
struct DayChecker : engine::Component {
    void Update() override { NewDays::FrameCheck(engine::Time::frameCount()); }
};

// The same check asleep between the frames it looks at, as the controller runs it.
struct SleepingDayChecker : engine::Component {
    void Update() override {
        ++updates;
        const std::int64_t frame = engine::Time::frameCount();
        NewDays::FrameCheck(frame);
        NewDays::SleepUntilNextCheck(*this, frame);
    }
    int updates = 0;
};

class DayKeeperTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        EventCenter::AddListener(EventNames::NewDays, {this, &DayKeeperTest::OnNewDays}, this);
        checker_ = engine::GameObject::Create("GameController")->AddComponent<DayChecker>();
    }
    void OnNewDays() {
        raisedAtMicros_.push_back(clock().UtcNowMicros());
        raisedAtFrames_.push_back(engine::Time::frameCount());
    }

    // A login whose reply carries `serverTime`, on a device whose clock is `deviceAhead`
    // seconds ahead of the server's.
    void Login(std::int64_t serverTime, std::int64_t deviceAhead = 0) {
        clock().SetUtcNowMicros((serverTime + deviceAhead) * 1'000'000);
        Global::userData->set_LoginTimeStamp(serverTime);
        NewDays::init();
    }
    void RunUntilRaised(int maxFrames) {
        for (int i = 0; i < maxFrames && raisedAtMicros_.empty(); ++i) engine().RunFrame();
    }

    std::vector<std::int64_t> raisedAtMicros_;
    std::vector<std::int64_t> raisedAtFrames_;
    DayChecker* checker_ = nullptr;
};

struct BoundaryCase {
    const char* name;
    std::int64_t serverTime;
    std::int64_t deviceAhead;
    std::int64_t secondsToNextDay;
};

class BoundaryCases : public DayKeeperTest, public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(BoundaryCases, NextDayBeginsAtTheServersMidnight) {
    const BoundaryCase& c = GetParam();
    Login(c.serverTime, c.deviceAhead);
    const std::int64_t deviceNow = c.serverTime + c.deviceAhead;
    EXPECT_EQ(NewDays::timeStampRefresh(), deviceNow + c.secondsToNextDay);
    engine().RunFrames(130);
    EXPECT_TRUE(raisedAtMicros_.empty());
    EXPECT_NEAR(static_cast<double>(NewDays::UpdateRemainTime()), static_cast<double>(c.secondsToNextDay - 2), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoundaryCases,
    ::testing::Values(BoundaryCase{"HalfPastEleven", kJan1 + 23 * kHour + 1800, 0, 23 * kHour + 1800},
                      BoundaryCase{"Noon", kJan1 + 12 * kHour, 0, 11 * kHour},
                      BoundaryCase{"DeviceClockAhead", kJan1 + 12 * kHour, 600, 11 * kHour},
                      BoundaryCase{"BeforeEpochDay", kJan1 - 30 * 60, 0, 30 * 60 - kHour + 24 * kHour},
                      // At the server's midnight the day has just begun: the next one is
                      // a whole day away, not due at once.
                      BoundaryCase{"AtServerMidnight", kJan1 + 23 * kHour, 0, 24 * kHour}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DayKeeperTest, RaisesOncePerBoundaryWithinFiveFrames) {
    Login(kJan1 + 22 * kHour + 57 * 60, 7);  // three minutes before the server's midnight
    const std::int64_t boundary = NewDays::timeStampRefresh();
    RunUntilRaised(4 * 60 * 60);
    ASSERT_EQ(raisedAtMicros_.size(), 1u);
    const std::int64_t late = raisedAtMicros_[0] - boundary * 1'000'000;
    EXPECT_GE(late, 0);
    EXPECT_LE(late, 5 * 1'000'000 / 60 + 2);
    EXPECT_EQ(NewDays::timeStampRefresh(), boundary + 86400);
    engine().RunFrames(600);
    EXPECT_EQ(raisedAtMicros_.size(), 1u);
}

TEST_F(DayKeeperTest, ALongSleepRaisesOncePerBoundaryCrossed) {
    Login(kJan1 + 12 * kHour);
    const std::int64_t boundary = NewDays::timeStampRefresh();
    engine().RunFrames(61);
    // The phone sleeps two days and a bit; game time hardly moves.
    clock().SetUtcNowMicros((boundary + 2 * 86400 + 100) * 1'000'000);
    engine().RunFrames(200);
    EXPECT_EQ(raisedAtMicros_.size(), 3u);
    EXPECT_EQ(NewDays::timeStampRefresh(), boundary + 3 * 86400);
    engine().RunFrames(200);
    EXPECT_EQ(raisedAtMicros_.size(), 3u);
}

// What brings the boundary near while the slow cadence (every 60th frame) holds.
enum class Nearing { ServerTime, Countdown, WallClockJump };

struct CadenceCase {
    const char* name;
    Nearing nearing;
    std::int64_t secondsToMidnight;  // at the login
    int frames;                      // run in all
};

class CadenceCases : public DayKeeperTest, public ::testing::WithParamInterface<CadenceCase> {
protected:
    // The frames, counted from the login, at which the day is raised. The login comes one
    // frame after a slow check and the wall clock runs half a second off the frames'
    // seconds, so a second may begin well before the next slow check.
    std::vector<std::int64_t> RaisedFrames(const CadenceCase& c) {
        raisedAtFrames_.clear();
        while (engine::Time::frameCount() % 60 != 1) engine().RunFrame();
        const std::int64_t start = engine::Time::frameCount();
        Login(kJan1 + 23 * kHour - c.secondsToMidnight);
        clock().SetUtcNowMicros(clock().UtcNowMicros() + 500'000);
        engine().RunFrames(10);
        if (c.nearing == Nearing::ServerTime) NewDays::UpdateRemainTime(kJan1 + 23 * kHour - 1);
        if (c.nearing == Nearing::WallClockJump) clock().SetUtcNowMicros((NewDays::timeStampRefresh() + 100) * 1'000'000);
        engine().RunFrames(c.frames - 10);
        std::vector<std::int64_t> frames;
        for (std::int64_t f : raisedAtFrames_) frames.push_back(f - start);
        return frames;
    }
};

TEST_P(CadenceCases, ASleepingCheckRaisesTheDayInTheFrameAnEveryFrameCheckDoes) {
    const CadenceCase& c = GetParam();
    const std::vector<std::int64_t> everyFrame = RaisedFrames(c);
    ASSERT_EQ(everyFrame.size(), 1u);
    checker_->gameObject().SetActive(false);
    auto* sleeping = engine::GameObject::Create("SleepingChecker")->AddComponent<SleepingDayChecker>();
    EXPECT_EQ(RaisedFrames(c), everyFrame);
    // It looked at no more than the checks' frames and the first.
    EXPECT_LE(sleeping->updates, c.frames / 5 + 2);
    engine().RunFrame();
    EXPECT_TRUE(engine::IsAsleep(*sleeping));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CadenceCases,
    ::testing::Values(
        // A server time re-derives the boundary a second away: the fast cadence from then on.
        CadenceCase{"ServerTimeBringsItNear", Nearing::ServerTime, 11 * kHour, 120},
        // The countdown passes into the last two minutes while the check sleeps.
        CadenceCase{"CountdownReachesTheLastMinutes", Nearing::Countdown, 125, 125 * 60 + 120},
        // The device's clock is set past the boundary: the next slow check raises it.
        CadenceCase{"WallClockJumpsPastIt", Nearing::WallClockJump, 11 * kHour, 120}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DayKeeperTest, NothingBeforeTheFirstLogin) {
    EXPECT_EQ(NewDays::UpdateRemainTime(), NewDays::NoBoundary);
    engine().RunFrames(130);
    EXPECT_TRUE(raisedAtMicros_.empty());
    // Without a boundary every moment since 1970 counts as today.
    EXPECT_TRUE(NewDays::IsTodayForTimestamp(0));
    EXPECT_EQ(NewDays::GetDaysBeforeNow(kJan1 - 1), 0);
}

TEST_F(DayKeeperTest, ARelogStartsAFreshCountdown) {
    Login(kJan1 + 12 * kHour);
    const std::int64_t firstStart = NewDays::GameStartLocalTimeStamp();
    engine().RunFor(3.0);
    Global::userData = std::make_shared<UserData>();
    Login(kJan1 + 12 * kHour + 100);
    EXPECT_EQ(NewDays::GameStartLocalTimeStamp(), firstStart + 100);
    EXPECT_EQ(NewDays::timeStampRefresh(), kJan1 + 23 * kHour);
}

TEST_F(DayKeeperTest, DebugNewDayRaisesAndMovesTheBoundary) {
    Login(kJan1 + 12 * kHour);
    std::int64_t boundaryWhenHeard = 0;
    EventCenter::AddListener(EventNames::NewDays, [&] { boundaryWhenHeard = NewDays::timeStampRefresh(); }, this);
    NewDays::NewDay();
    EXPECT_EQ(boundaryWhenHeard, kJan1 + 23 * kHour);  // listeners run before the move
    EXPECT_EQ(NewDays::timeStampRefresh(), kJan1 + 23 * kHour + 86400);
}

// At noon UTC the current server day began 13 hours ago (23:00 UTC the day before).
struct DayCase {
    std::int64_t secondsBefore;
    bool today;
    std::int64_t daysBefore;
};

class DayArithmetic : public DayKeeperTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayArithmetic, PlacesMomentsInServerDays) {
    const DayCase& c = GetParam();
    Login(kJan1 + 12 * kHour);
    EXPECT_EQ(NewDays::IsTodayForSecondBefore(c.secondsBefore), c.today);
    EXPECT_EQ(NewDays::IsTodayForTimestamp(NewDays::LocalTimeStamp() - c.secondsBefore), c.today);
    EXPECT_EQ(NewDays::GetDaysBeforeNow(c.secondsBefore), c.daysBefore);
}

INSTANTIATE_TEST_SUITE_P(Table, DayArithmetic,
                         ::testing::Values(DayCase{0, true, 0}, DayCase{13 * kHour - 1, true, 0},
                                           DayCase{13 * kHour + 1, false, 1},  // 1 s before the day began
                                           DayCase{13 * kHour + 86399, false, 1}, DayCase{13 * kHour + 86401, false, 2},
                                           DayCase{13 * kHour + 100LL * 86400 + 1, false, 101}, DayCase{-5, true, 0}));

// ---- conversions ----

LocalDateTime Local(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, int ss = 0) {
    return LocalDateTime(local_days(year(y) / m / d) + hours(hh) + minutes(mm) + seconds(ss));
}

TEST_F(DayKeeperTest, ServerDatesAreUtcPlusTheServerZone) {
    EXPECT_EQ(NewDays::ConvertIntDateTime(0), Local(1970, 1, 1, 1));
    EXPECT_EQ(NewDays::ConvertIntDateTime(4102444800), Local(2100, 1, 1, 1));  // past 2038
    Config::TimeZone = -5;
    EXPECT_EQ(NewDays::ConvertIntDateTime(kJan1), Local(2025, 12, 31, 19));
}

TEST_F(DayKeeperTest, OutOfRangeDatesGiveTheEpoch) {
    ClearLines();
    EXPECT_EQ(NewDays::ConvertIntDateTime(300'000'000'000), Local(1970, 1, 1));
    EXPECT_EQ(NewDays::ConvertIntDateTime(-70'000'000'000), Local(1970, 1, 1));
    EXPECT_EQ(CountLines("NewDays"), 0);
    EXPECT_EQ(NewDays::ConvertIntDateTime(std::numeric_limits<std::int64_t>::max()), Local(1970, 1, 1));
    EXPECT_EQ(CountLines("time stamp out of range"), 1);
    EXPECT_EQ(NewDays::Convert2LocalDateTime(std::numeric_limits<std::int64_t>::max()), Local(1970, 1, 1));
}

TEST_F(DayKeeperTest, LocalDatesFollowThePhonesZone) {
    clock().SetZoneOffsetMinutes(-90);
    EXPECT_EQ(NewDays::Convert2LocalDateTime(kJan1), Local(2025, 12, 31, 22, 30));
    EXPECT_EQ(NewDays::UnixTimeStampUTC(Local(2025, 12, 31, 22, 30)), kJan1);
}

TEST_F(DayKeeperTest, UnixTimeStampsAreWholeSixtyFourBitSeconds) {
    EXPECT_EQ(NewDays::UnixTimeStampUTC(UtcDateTime(sys_days(year(2100) / 1 / 1))), 4102444800);
    EXPECT_EQ(NewDays::UnixTimeStampUTC(UtcDateTime(microseconds(-1'500'000))), -1);  // toward zero
    EXPECT_EQ(NewDays::UnixTimeStampUTC(UtcDateTime(microseconds(2'999'999))), 2);
    EXPECT_EQ(NewDays::LocalTimeStamp(), kJan1);
    EXPECT_EQ(NewDays::LocalTimeStampMilliseconds(), kJan1 * 1000);
}

// ---- DataCDTime ----

struct CountdownCase {
    std::int32_t seconds;
    std::int32_t remain;
    std::int32_t days;
};

class Countdowns : public DayKeeperTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdowns, RemainingSecondsAndDays) {
    const CountdownCase& c = GetParam();
    DataCDTime cd;
    cd.set_RemainTime(c.seconds);
    EXPECT_EQ(cd.remTime, c.seconds);
    EXPECT_EQ(cd.RemainTime(), c.remain);
    EXPECT_EQ(cd.RemainTimeDay(), c.days);
}

INSTANTIATE_TEST_SUITE_P(Table, Countdowns,
                         ::testing::Values(CountdownCase{86401, 86401, 2}, CountdownCase{172800, 172800, 2},
                                           CountdownCase{103680, 103680, 2},  // 1.2 days
                                           CountdownCase{0, 0, 0}, CountdownCase{-43200, 0, 0}));

TEST_F(DayKeeperTest, CountdownFollowsThePhonesClock) {
    DataCDTime cd;
    EXPECT_EQ(cd.RemainTime(), 0);
    cd.set_RemainTime(100);
    clock().Advance(30.5);
    EXPECT_EQ(cd.RemainTime(), 69);
    clock().Advance(100);
    EXPECT_EQ(cd.RemainTime(), 0);
}

}  // namespace
}  // namespace game::test
