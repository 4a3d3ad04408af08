// The spin button's guides on the virtual clock: the two bet-multiplier guides against a
// registered multiplier button (their dialog, finger, report and the watchdog of the
// unlock guide), and the auto-play hint's completions, limits and pauses.

#include <limits>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/UserPrefs.h"
#include "features/guide/tests/GuideScriptFixture.h"
#include "features/guide/slot/BetGuides.h"
#include "features/slot/SlotPeers.h"
#include "features/guide/slot/WheelAutoPlayGuide.h"
#include "features/slot/WheelButtonMgr.h"

namespace game::test {
namespace {

using slot::WheelAutoPlayGuideConfigData;

// Sets up the conditions in which the hint may stay on screen, and records the guides' events, so
// that each test only has to break the one condition it is about.
class SlotGuidesTest : public GuideScriptTest {
protected:
    void SetUp() override {
        GuideScriptTest::SetUp();
        UseTables({BetNewGuide::Dialog}, {GuideTargetID::Wheel, GuideTargetID::BetMultipleButton});
        BetNewGuide::Register();
        BetUnlockMultipleGuide::Register();
        WheelAutoPlayGuide::Register();
        // Without energy IsPause would complete the auto-play guide at once.
        user_->Energy()->set_Value(10);
        Frames(1);
        // While no spin is running, IsPause lets the hint stay only if the content is enabled.
        states_->ContentEnabled().SetValue(true, GameStateChannel::Game);
        for (EventName name : {EventNames::BetMultipleGuidePlayFinish, EventNames::FucUnlockGuideComplete,
                               EventNames::BetMultipleNewGuideStarting})
            EventCenter::AddListener(name, [this, name] { ++events_[std::string(name)]; }, this);
        EventCenter::AddListener(EventNames::WheelAutoPlayGuideChange,
                                 [this](bool shown) { autoPlayChanges_.push_back(shown); }, this);
    }
    void TearDown() override {
        // The listeners capture this fixture, so they go before the base teardown.
        EventCenter::RemoveListenersOf(this);
        GuideScriptTest::TearDown();
    }
    // Lets the reports reach the devserver.
    void Settle() { engine().RunFor(1.0); }

    std::map<std::string, int> events_;
    std::vector<bool> autoPlayChanges_;
};

TEST_F(SlotGuidesTest, TheBetUnlockGuideLeftUntouchedEndsAfterTenSecondsWithOneReportAndBothEvents) {
    Target(GuideTargetID::BetMultipleButton, true);
    mgr_->ActiveGuide(GuideID::BetUnlockMultiple);
    Frames(3);
    EXPECT_TRUE(overlay_.Pointed(GuideTargetID::BetMultipleButton));
    EXPECT_FALSE(overlay_.maskOn) << "it points without the dark mask";
    EXPECT_EQ(events_["BetMultipleNewGuideStarting"], 1);
    // The watchdog looks once a second and needs strictly more than 10 s, so the end may come up
    // to about a second late; 9 + 2.5 s covers that.
    engine().RunFor(9.0);
    EXPECT_TRUE(mgr_->IsForceGuideingById(GuideID::BetUnlockMultiple)) << "still within its ten seconds";
    engine().RunFor(2.5);
    EXPECT_TRUE(Idle());
    // Leaves time for a second report or event to appear if the watchdog acted twice.
    engine().RunFor(15.0);
    EXPECT_EQ(Reports(GuideID::BetUnlockMultiple), 1);
    EXPECT_EQ(events_["BetMultipleGuidePlayFinish"], 1);
    EXPECT_EQ(events_["FucUnlockGuideComplete"], 1);
    EXPECT_FALSE(GuideChannelBlocks());
}

TEST_F(SlotGuidesTest, TheBetUnlockGuideClickedAtOnceIsReportedExactlyOnceTheWatchdogLeavingItAlone) {
    engine::GameObject* button = Target(GuideTargetID::BetMultipleButton, true);
    mgr_->ActiveGuide(GuideID::BetUnlockMultiple);
    Frames(3);
    button->GetComponent<engine::ui::Button>()->Press();
    RunUntil([&] { return Idle(); }, 10);
    // Runs past the ten-second limit: the watchdog finds that its guide is no longer the current
    // one and returns without calling Exit.
    engine().RunFor(15.0);
    EXPECT_EQ(Reports(GuideID::BetUnlockMultiple), 1);
    EXPECT_EQ(events_["BetMultipleGuidePlayFinish"], 1);
    EXPECT_EQ(events_["FucUnlockGuideComplete"], 1);
}

TEST_F(SlotGuidesTest, TheNewBetGuideReadsItsLineThenPointsWithTheMaskAndReportsOnlyAfterTheClick) {
    struct Case {
        const char* name;
        bool withButton;
        int reports;
    };
    for (const Case& c : {Case{"clicked", true, 1}, Case{"no button registered", false, 0}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so the recorded overlay, the finish data and the
        // registered button are reset before each.
        overlay_ = {};
        mgr_->InitGuideFinishData(0);
        mgr_->RemoveTarget(GuideTargetID::BetMultipleButton);
        engine::GameObject* button = c.withButton ? Target(GuideTargetID::BetMultipleButton, true) : nullptr;
        // Reports add up over the cases, so only the difference is compared.
        const int before = Reports(GuideID::Bet);
        mgr_->ActiveGuide(GuideID::Bet);
        Frames(6);
        // Holds in both cases, because the line is read before the finger looks for its button.
        EXPECT_EQ(overlay_.dialogs, std::vector<int>{BetNewGuide::Dialog});
        if (button) {
            EXPECT_TRUE(overlay_.Pointed(GuideTargetID::BetMultipleButton));
            EXPECT_FALSE(Idle());
            button->GetComponent<engine::ui::Button>()->Press();
        }
        RunUntil([&] { return Idle(); }, 10);
        Settle();
        // Without a button the finger step requests the exit, and MainGuide returns before
        // ReportGuide.
        EXPECT_EQ(Reports(GuideID::Bet) - before, c.reports);
    }
}

// ---- auto-play ----

WheelAutoPlayGuideConfigData Config(int durationSeconds, int maxTimes) {
    WheelAutoPlayGuideConfigData config;
    config.guideDurationSeconds = durationSeconds;
    config.guideMaxTimes = maxTimes;
    return config;
}

// Reads the stored count, the one the next guide object will start from, not the field of a
// running guide.
int Times() { return UserPrefs::GetInt(UserPrefsKeys::WheelAutoPlayGuideTimes, 0); }

// Both cases complete once and differ only in the limit: 1 of 5 is not reported, 1 of 1 is.
TEST_F(SlotGuidesTest, TheAutoPlayHintCompletesAtOnceWithoutEnergyAndReportsOnlyAtItsLimit) {
    struct Case {
        const char* name;
        std::vector<std::any> args;
        int reports;
    };
    for (const Case& c : {Case{"configured for five", {Config(90, 5)}, 0}, Case{"no configuration: one", {}, 1}}) {
        SCOPED_TRACE(c.name);
        // The guide reads this count in its constructor, so it must be reset before ActiveGuide.
        UserPrefs::SetInt(UserPrefsKeys::WheelAutoPlayGuideTimes, 0);
        autoPlayChanges_.clear();
        Target(GuideTargetID::Wheel, false);
        user_->Energy()->set_Value(0);
        const int before = Reports(GuideID::WheelAutoPlayGuide);
        mgr_->ActiveGuide(GuideID::WheelAutoPlayGuide, c.args);
        RunUntil([&] { return Idle(); }, 10);
        EXPECT_EQ(Times(), 1);
        EXPECT_TRUE(overlay_.longPresses.empty()) << "ended before the hint showed";
        // Only the exit's true arrives, as the false is sent after the long press.
        EXPECT_EQ(autoPlayChanges_, std::vector<bool>{true});
        Settle();
        EXPECT_EQ(Reports(GuideID::WheelAutoPlayGuide) - before, c.reports);
    }
}

TEST_F(SlotGuidesTest, TheTimeLimitCountsFromTheFirstGuideOfTheRunButNotForTheFirstShowing) {
    // Building this object already fixes the shared start time if no earlier one did, so the limit
    // below is measured from here or before.
    WheelAutoPlayGuide unconfigured{std::any()};
    EXPECT_EQ(unconfigured.MaxGuideTimes(), 1);
    EXPECT_EQ(unconfigured.MaxDurationSeconds(), std::numeric_limits<std::int32_t>::max());
    Target(GuideTargetID::Wheel, false);

    // The first showing: no limit although the settings give 2 s.
    mgr_->ActiveGuide(GuideID::WheelAutoPlayGuide, {Config(2, 5)});
    engine().RunFor(5.0);
    // 5 s have passed against a setting of 2 s, yet the saved count is 0 and so no limit applies.
    ASSERT_TRUE(mgr_->IsOptionalGuideingById(GuideID::WheelAutoPlayGuide));
    EXPECT_EQ(Times(), 0);
    // Leaving the wheel page ends it without counting.
    pages_.onWheel = false;
    RunUntil([&] { return Idle(); }, 10);
    EXPECT_EQ(Times(), 0);
    EXPECT_EQ(autoPlayChanges_, (std::vector<bool>{false, true}));

    // Shown once before: the 2 s since the first guide object have long passed.
    pages_.onWheel = true;
    // A count above 0 switches the limit on for the next object; at least 5 s have passed since
    // the start, so it completes and the count goes from 1 to 2.
    UserPrefs::SetInt(UserPrefsKeys::WheelAutoPlayGuideTimes, 1);
    mgr_->ActiveGuide(GuideID::WheelAutoPlayGuide, {Config(2, 5)});
    RunUntil([&] { return Idle(); }, 10);
    EXPECT_EQ(Times(), 2);
}

// No wheel target is registered here, so the long press ends the guide without passing through
// OnCompleteGuide.
TEST_F(SlotGuidesTest, WithoutTheSpinButtonTheHintEndsUncounted) {
    mgr_->ActiveGuide(GuideID::WheelAutoPlayGuide, {Config(90, 5)});
    RunUntil([&] { return Idle(); }, 10);
    EXPECT_EQ(Times(), 0);
    EXPECT_EQ(autoPlayChanges_, std::vector<bool>{true});
}

TEST_F(SlotGuidesTest, TheSpinButtonManagerStartsTheHintThroughItsServiceAndSeesItRun) {
    slot::IAutoPlayGuide& starter = WheelAutoPlayGuide::Starter();
    Target(GuideTargetID::Wheel, false);
    EXPECT_FALSE(starter.IsGuideFinishedOrRunning());
    starter.StartGuide(Config(90, 5));
    Frames(2);
    EXPECT_TRUE(starter.IsGuideFinishedOrRunning());
    pages_.onWheel = false;
    RunUntil([&] { return Idle(); }, 10);
    // Leaving the page neither counts nor reports, so the guide is now neither running nor
    // finished and could be started again.
    EXPECT_FALSE(starter.IsGuideFinishedOrRunning());
    // The finish data is a bit mask with guide id n at bit n - 1, so id 28 would be bit 27;
    // setting this guide's bit tests the finished answer with nothing running.
    mgr_->InitGuideFinishData(std::int64_t{1} << (static_cast<int>(GuideID::WheelAutoPlayGuide) - 1));
    EXPECT_TRUE(starter.IsGuideFinishedOrRunning());
}

}  // namespace
}  // namespace game::test
