// The activity record on the virtual clock: the status machine as it is read, the active
// rule with its island bounds and permanent rows, the countdown texts, the positions,
// the announcements, the skin and the entrance click.

#include <gtest/gtest.h>

#include <limits>

#include "assets/PreDownloadMgr.h"
#include "core/LanguageController.h"
#include "features/activity/ActivityData.h"
#include "features/activity/tests/ActivityFixture.h"
#include "interface.pb.h"
#include "ui/SkinUIMgr.h"

namespace game::test {
namespace {

using activity::ActivityData;
using S = ActivityStatus;
using P = ActivityPosition;

// A kind with a reward left after its end.
class RewardKind final : public ActivityData {
public:
    using ActivityData::ActivityData;
    // This answer alone decides what a record reads past its end: true gives "over but reward",
    // while the plain record beside it falls back to waiting.
    bool IsCanReward() const override { return true; }
};

class ActivityDataTest : public ActivityTest {
protected:
    // The record is built outside the registry. A test whose click or day mark goes through the
    // registry has to insert it with InsertAct first.
    std::shared_ptr<ActivityData> Make(const RowSpec& spec) { return std::make_shared<ActivityData>(MakeRow(spec), false); }
};

TEST_F(ActivityDataTest, TimesPastTheClocksRangeStandAtItsEnds) {
    // The row's times are seconds from now. An end of kMax - 5 plus the current time would wrap to
    // a negative number and read as long past, so the sum is held at kMax, and the seconds left
    // are held at the 32-bit maximum.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // An end this far from now overflows the sum with the clock's time.
    auto far = Make({.id = "far", .endTime = kMax - 5});
    EXPECT_EQ(far->EndTimestamp(), kMax);
    EXPECT_EQ(far->Status(), S::ActivityStatusActive);
    EXPECT_EQ(far->LeftSecond(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(ActivityDataTest, ClosedGateReadsLockWhateverIsStored) {
    for (int stored : {0, 2, 3, 4, 5}) {
        // The gate is asked on each read and the lock is never stored: the same record gives up
        // the lock status as soon as the set is cleared, without being rebuilt.
        gate_->locked = {"pet"};
        auto record = Make({.id = "pet", .status = stored});
        EXPECT_EQ(record->Status(), S::ActivityStatusLock) << stored;
        gate_->locked.clear();
        EXPECT_NE(record->Status(), S::ActivityStatusLock) << stored;
    }
}

TEST_F(ActivityDataTest, WaitingTurnsNewStrictlyAfterTheStartAndStaysNew) {
    auto record = Make({.id = "wheelEvent", .status = 5, .startTime = 10});
    // With a start of 10, second 10 still reads waiting and second 11 reads new, so the comparison
    // is strict.
    Advance(10);
    EXPECT_EQ(record->Status(), S::ActivityStatusWaitingOnline) << "at the start itself";
    Advance(1);
    EXPECT_EQ(record->Status(), S::ActivityStatusNew);
    EXPECT_EQ(record->Status(), S::ActivityStatusNew) << "the stored status moved";
}

// The click leaves a mark for the server day, and a new record reads active while that mark holds.
// A day later the mark has lapsed and the same record reads new again, so its stored status was
// not changed by the click.
TEST_F(ActivityDataTest, NewReadsActiveAfterAClickThatDayAndNewTheNextDay) {
    ServeRows({});
    Load();
    auto record = Make({.id = "friend", .status = 2});
    mgr_->InsertAct(record);
    EXPECT_EQ(record->Status(), S::ActivityStatusNew);
    // The click is a routine that may span frames, so the status is read only after it has ended.
    engine::RoutineHandle click = CoroutineProxy::Start(record->OnEntranceClick(P::ActivityPositionMainTopRight));
    RunUntil([&] { return !click.IsRunning(); });
    EXPECT_EQ(record->Status(), S::ActivityStatusActive);
    Advance(NewDays::SecondPerDay);
    EXPECT_EQ(record->Status(), S::ActivityStatusNew);
}

// Three records with the same end at second 5 differ in one property each: none, a reward left,
// and no countdown. At second 5 itself the first two are already over, so the end is exclusive.
TEST_F(ActivityDataTest, ActiveAfterItsEndReadsOverButRewardOrWaiting) {
    auto plain = Make({.id = "a", .endTime = 5});
    auto reward = std::make_shared<RewardKind>(MakeRow({.id = "b", .endTime = 5}), false);
    auto endless = Make({.id = "c", .endTime = 5, .needShowRemainTime = 0});
    EXPECT_EQ(plain->Status(), S::ActivityStatusActive);
    Advance(5);
    EXPECT_EQ(plain->Status(), S::ActivityStatusWaitingOnline);
    EXPECT_EQ(reward->Status(), S::ActivityStatusOverButReward);
    EXPECT_EQ(endless->Status(), S::ActivityStatusActive) << "no countdown: never ends by time";
    EXPECT_TRUE(endless->IsActive());
    EXPECT_FALSE(plain->IsActive());
}

TEST_F(ActivityDataTest, ActiveRuleWithPermanentRowsAndIslandBounds) {
    struct Case {
        const char* name;
        RowSpec row;
        int island;
        bool locked;
        bool active;
    };
    // A permanent row in the list (location 5) ignores both done and the lock, but still needs its
    // unlock island. On the main screen (location 2) it ignores done and obeys the lock. Both
    // island bounds are inclusive: with closePlanet 12, island 12 is active and 13 is not, while
    // closePlanet 0 sets no upper bound.
    const Case cases[] = {
        {"permanent list row, done and locked", {.id = "p", .location = "5", .stay = 1, .done = 1}, 5, true, true},
        {"permanent row below its island", {.id = "p", .location = "5", .stay = 1, .unlockPlanet = 6}, 5, false, false},
        {"permanent main-screen row, locked and done", {.id = "p", .location = "2", .stay = 1, .done = 1}, 5, true, false},
        {"permanent main-screen row, open and done", {.id = "p", .location = "2", .stay = 1, .done = 1}, 5, false, true},
        {"done", {.id = "p", .done = 1}, 5, false, false},
        {"no upper bound", {.id = "p", .closePlanet = 0}, 40, false, true},
        {"close island reached", {.id = "p", .closePlanet = 12}, 12, false, true},
        {"past the close island", {.id = "p", .closePlanet = 12}, 13, false, false},
        {"below the unlock island", {.id = "p", .unlockPlanet = 4}, 3, false, false},
        {"on the unlock island", {.id = "p", .unlockPlanet = 4}, 4, false, true},
    };
    for (const Case& c : cases) {
        island_->islandId = c.island;
        // The gate belongs to the fixture and outlives a case, so the lock of an earlier case has
        // to be cleared before the next record is judged.
        gate_->locked.clear();
        if (c.locked) gate_->locked.insert("p");
        EXPECT_EQ(Make(c.row)->IsActive(), c.active) << c.name;
    }
}

TEST_F(ActivityDataTest, CountdownTextSwitchesToDaysAbove86400Seconds) {
    texts_["Activity.Tips.CountDown"] = "left {0}";
    // The time formats come from the language controller's own dictionary, while the activity
    // texts come from the fixture's table, so both need filling.
    auto& dict = LanguageController::Instance()->LanguageDict();
    dict["Common.Time.FullHMS"] = "{0}:{1}:{2}";
    dict["Common.Time.DH"] = "{0}d{1}h";
    texts_["Activity.Tips.HasOver"] = "{0} is over";
    texts_["ActivityName.Name.x"] = "X";
    // Exactly 86400 seconds is still written in hours, as 24:00:00. One second more is 1 day and 0
    // hours, with both numbers padded to two digits.
    EXPECT_EQ(Make({.id = "x", .endTime = 86400})->RemainTimeText(), "left 24:00:00");
    EXPECT_EQ(Make({.id = "x", .endTime = 86401})->RemainTimeText(), "left 01d00h");
    // An end at second 0 has already been reached. Reading the text is then more than a read: it
    // marks the record done and raises the status event, and the done mark keeps a second read
    // from raising it again.
    auto over = Make({.id = "x", .endTime = 0});
    EXPECT_EQ(over->RemainTimeText(), "X is over");
    EXPECT_TRUE(over->IsDone);
    EXPECT_EQ(statusEvents_, std::vector<std::string>{"x"}) << "reading the end announces it once";
    over->RemainTimeText();
    EXPECT_EQ(statusEvents_.size(), 1u);
    // The controller is a single shared instance, so formats left behind would reach the tests
    // that run after this one.
    dict.erase("Common.Time.FullHMS");
    dict.erase("Common.Time.DH");
}

TEST_F(ActivityDataTest, OnlineTimeWritesMonthWithoutLeadingZero) {
    texts_["Activity.Tips.OnlineTime"] = "Online: ";
    // kStart is March 5; 214 days later is October 5.
    auto record = Make({.id = "x", .startTime = 0, .endTime = 214 * NewDays::SecondPerDay});
    // Only the month loses its leading zero; the day keeps two digits, hence 3.05 and 10.05.
    EXPECT_EQ(record->OnlineTimeText(), "Online: 3.05～10.05");
}

TEST_F(ActivityDataTest, LocationPiecesThatAreNoNumbersAreSkipped) {
    // Of the four pieces the repeated 5 collapses in the set and "x" is dropped, which leaves 5,
    // the activity panel, and 2, the top right of the main screen.
    EXPECT_EQ(Make({.id = "x", .location = "5|5|x|2"})->PositionSet(),
              (std::set<P>{P::ActivityPositionActivityPanel, P::ActivityPositionMainTopRight}));
    EXPECT_TRUE(Make({.id = "x", .location = ""})->PositionSet().empty());
}

TEST_F(ActivityDataTest, ARowsSkinBecomesTheActivitysAndItsBundleIsQueued) {
    pb::ActData row = MakeRow({.id = "wheel"});
    row.set_skinname("skin_xmas");
    // The skin is handled in the constructor, so what a record does depends on which managers
    // exist when it is built. This one is built before either is added.
    EXPECT_EQ(ActivityData(row, false).SkinName, "skin_xmas") << "without the skin manager the name stands";
    auto* skins = managers_->AddComponent<SkinUIMgr>();
    auto* downloads = managers_->AddComponent<PreDownloadMgr>();
    // With both managers present, building the record is enough to register the skin under the
    // activity's id and to queue its bundle.
    const ActivityData record(row, false);
    EXPECT_EQ(record.SkinName, "skin_xmas") << "no bundle of the player's language";
    EXPECT_EQ(skins->GetSkinName("wheel"), "skin_xmas");
    ASSERT_EQ(downloads->ItemList().size(), 1u);
    EXPECT_EQ(downloads->ItemList()[0]->Type, BusinessType::SkinUI);
    EXPECT_EQ(downloads->ItemList()[0]->DownloadKey, "skin_xmas");
    const ActivityData plain(MakeRow({.id = "plain"}), false);
    EXPECT_EQ(plain.SkinName, "");
    EXPECT_EQ(downloads->ItemList().size(), 1u) << "a row without a skin queues nothing";
}

// The operate number decides how the one text field is read: 1 as a jump type, 2 as a description,
// 3 as an address. Text that is no number becomes 0 under 1 and does not throw.
TEST_F(ActivityDataTest, JumpArgumentThatIsNoNumberGivesJumpTypeZero) {
    EXPECT_EQ(Make({.id = "x", .operate = 1, .jumpOrText = "abc"})->JumpType, 0);
    EXPECT_EQ(Make({.id = "x", .operate = 1, .jumpOrText = "12"})->JumpType, 12);
    EXPECT_EQ(Make({.id = "x", .operate = 3, .jumpOrText = "https://a.test/"})->Url, "https://a.test/");
    EXPECT_EQ(Make({.id = "x", .operate = 2, .jumpOrText = "soon"})->Description, "soon");
}

// Both kinds of announcement go into one log, so their order can be compared: status first, then
// the notice mark. With false only the notice is sent.
TEST_F(ActivityDataTest, RefreshStatusAnnouncesInOrderAndRefetchesOnlyAnEndedMode) {
    auto record = Make({.id = "x"});
    record->RefreshStatus(false);
    EXPECT_EQ(log_, std::vector<std::string>{"notice:x"});
    log_.clear();
    record->RefreshStatus(true);
    EXPECT_EQ(log_, (std::vector<std::string>{"status:x", "notice:x"}));

    pb::ActData row = MakeRow({.id = "m"});
    row.set_mode("round2");
    auto moded = std::make_shared<ActivityData>(row, false);
    moded->RefreshStatus(true);
    EXPECT_EQ(moded->CurrentMode, "round2") << "still active";
    // Done makes the record inactive, and only then does a refresh replace the mode. The refresh
    // before it, with the record still active, left "round2" alone.
    moded->IsDone = true;
    moded->RefreshStatus(true);
    EXPECT_EQ(moded->CurrentMode, "");
}

TEST_F(ActivityDataTest, ClickOnAWaitingActivityShowsItsTipAndRecordsNoLook) {
    ServeRows({});
    Load();
    // The tip's key ends in the activity's id, so each waiting activity can have its own text.
    texts_["Activity.Tips.WaitingOnline.w"] = "soon";
    auto record = Make({.id = "w", .status = 5, .startTime = 100, .redStatus = 1});
    mgr_->InsertAct(record);
    engine::RoutineHandle click = CoroutineProxy::Start(record->OnEntranceClick(P::ActivityPositionMainTopRight));
    RunUntil([&] { return !click.IsRunning(); });
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"soon"});
    // A look counts for the day only when the detail could be opened. The red mark goes either
    // way, although the row came with redStatus 1.
    EXPECT_FALSE(mgr_->HasCheckDetailToday("w"));
    EXPECT_FALSE(record->IsNoticeMark()) << "every click clears the mark";
}

TEST_F(ActivityDataTest, OnlyWebAndGameAddressesOpen) {
    for (const char* good : {"https://a.test/x", "HTTP://a.test", "marrowby://open?x=1"})
        EXPECT_TRUE(ActivityData::IsOpenableUrl(good)) << good;
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "intent://x", "https://", "ftp://a"})
        EXPECT_FALSE(ActivityData::IsOpenableUrl(bad)) << bad;
}

TEST_F(ActivityDataTest, PlaceholderIsDoneInNoPositionAndNeverActive) {
    // With true as the second argument the constructor takes a bare id in place of a row and gives
    // a record that is done from the start.
    ActivityData placeholder("nothing", true);
    EXPECT_TRUE(placeholder.IsDone);
    EXPECT_TRUE(placeholder.PositionSet().empty());
    EXPECT_FALSE(placeholder.IsActive());
}

TEST_F(ActivityDataTest, TheBaseDetailFormNamesTheActivityAndItsMode) {
    auto record = Make({.id = "pass"});
    record->CurrentMode = "2";
    const WWWForm form = record->GetBaseRequestForm();
    // The fields are compared as a vector, so their order counts too: id, then mode.
    EXPECT_EQ(form.fields(), (std::vector<std::pair<std::string, std::string>>{{"id", "pass"}, {"mode", "2"}}));
}

// The window is [begin, end) of the device clock; a multiple of 1 or less is none.
TEST_F(ActivityDataTest, AMultipleCountsInsideItsWindowOnly) {
    // Without data the multiple is 1, which changes nothing, so there is no window and no time
    // left.
    const activity::ActivityMultipleInfo none;
    EXPECT_EQ(none.multipleNum, 1);
    EXPECT_FALSE(none.IsInMultipleReward());
    EXPECT_EQ(none.LeftSecond(), 0);
    // The start and end are seconds from the moment the object is built: here the window runs from
    // second 10 up to, but not including, second 70.
    const activity::ActivityMultipleInfo later(Json{{"times", 3}, {"first", 1}, {"startTime", 10}, {"endTime", 70}});
    EXPECT_TRUE(later.isFirst);
    EXPECT_FALSE(later.IsInMultipleReward());
    // The time left runs to the end even before the window has opened, so a positive value does
    // not mean that the multiple applies.
    EXPECT_EQ(later.LeftSecond(), 70);
    Advance(10);
    EXPECT_TRUE(later.IsInMultipleReward());
    // 10 + 59 = 69, the last second inside the window.
    Advance(59);
    EXPECT_TRUE(later.IsInMultipleReward());
    EXPECT_EQ(later.LeftSecond(), 1);
    Advance(1);
    EXPECT_FALSE(later.IsInMultipleReward());
    EXPECT_EQ(later.LeftSecond(), 0);
    // The window is already running, from -5 to 70, but a multiple of 1 is no bonus, so even the
    // time left reads 0.
    const activity::ActivityMultipleInfo single(Json{{"times", 1}, {"startTime", -5}, {"endTime", 70}});
    EXPECT_FALSE(single.IsInMultipleReward());
    EXPECT_EQ(single.LeftSecond(), 0);
    EXPECT_EQ(activity::ActivityMultipleInfo(Json::object()).multipleNum, 0) << "a detail without \"times\"";
}

}  // namespace
}  // namespace game::test
