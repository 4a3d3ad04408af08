// The activity registry against the devserver on loopback: the list request and its
// retries, installing rows by id and position, the lookups and services, the day marks,
// the entrances and the once-a-second status check.

#include <gtest/gtest.h>

#include <array>

#include "assets/IActivity.h"
#include "core/UserPrefs.h"
#include "features/activity/tests/ActivityFixture.h"

namespace game::test {
namespace {

using P = ActivityPosition;

class ActivityCenterMgrTest : public ActivityTest {
protected:
    // Keeps the registry's own order, so a test can check the order of entrances as well as which
    // ids stand at a position.
    std::vector<std::string> IdsAt(P position) const {
        std::vector<std::string> ids;
        for (const auto& record : mgr_->GetActivityDataForPosition(position)) ids.push_back(record->Id());
        return ids;
    }
};

TEST_F(ActivityCenterMgrTest, RetriesAfterOneToFiveSecondsThenStaysEmpty) {
    // Six refusals use up the first request and its five retries. The waits grow by a second each,
    // 1 + 2 + 3 + 4 + 5 = 15 s, and the upper bound of 16 s leaves less than one second for the
    // requests themselves.
    ASSERT_EQ(PostDev("/dev/activity/refuse", R"({"times": 6, "code": 7})"), 200);
    ServeRows({{.id = "wheelEvent"}});
    const std::int64_t before = NewDays::LocalTimeStampMilliseconds();
    Load();
    const std::int64_t waited = NewDays::LocalTimeStampMilliseconds() - before;
    EXPECT_EQ(GetDev("/dev/activity/calls"), "6");
    EXPECT_GE(waited, 15000);
    EXPECT_LT(waited, 16000);
    EXPECT_FALSE(mgr_->IsDataBack());
    // No ready announcement goes out for a load that failed, and the lookups, through the registry
    // or the service, answer false.
    EXPECT_EQ(ready_, 0);
    EXPECT_FALSE(mgr_->HasActivity("wheelEvent"));
    EXPECT_FALSE(Services::Get<IActivity>().IsActivityShow("wheelEvent", false));
}

// After the last refusal the retry hook waits on "RequestSuccess": the next request that
// gets through asks for the list once, and the hook disarms.
TEST_F(ActivityCenterMgrTest, AfterTheLastRefusalTheNextSuccessfulRequestAsksAgainOnce) {
    ASSERT_EQ(PostDev("/dev/activity/refuse", R"({"times": 6, "code": 7})"), 200);
    ServeRows({{.id = "wheelEvent"}});
    Load();
    ASSERT_FALSE(mgr_->IsDataBack());
    // Thirty seconds is well past the longest wait of 5 s, so a retry still running on a timer
    // would show up in the count.
    engine().RunFor(30);
    EXPECT_EQ(GetDev("/dev/activity/calls"), "6") << "nothing asks before a request gets through";
    // Raised by hand, in place of some other request getting through.
    EventCenter::Invoke(EventNames::RequestSuccess);
    RunUntil([&] { return mgr_->IsDataBack(); });
    EXPECT_EQ(GetDev("/dev/activity/calls"), "7");
    EXPECT_TRUE(mgr_->IsActivityShow("wheelEvent"));
    // The same event again. Two seconds later the count is still 7, so the hook reacted once and
    // not to each success.
    EventCenter::Invoke(EventNames::RequestSuccess);
    engine().RunFor(2);
    EXPECT_EQ(GetDev("/dev/activity/calls"), "7") << "the listener removed itself";
}

TEST_F(ActivityCenterMgrTest, ARefusalWithoutHeadIsRetriedAndTheNextReplyIsTaken) {
    // Two refusals are set up one after the other: the first has no head at all, the second a head
    // with an error code. Both have to lead to a retry, so the good list arrives on the third
    // request.
    ASSERT_EQ(PostDev("/dev/activity/refuse", R"({"times": 1, "noHead": true})"), 200);
    ASSERT_EQ(PostDev("/dev/activity/refuse", R"({"times": 1, "code": 3})"), 200);
    ServeRows({{.id = "wheelEvent"}});
    const std::int64_t before = NewDays::LocalTimeStampMilliseconds();
    Load();
    const std::int64_t waited = NewDays::LocalTimeStampMilliseconds() - before;
    EXPECT_GE(waited, 3000) << "waits of 1 and 2 s";
    EXPECT_LT(waited, 4000);
    EXPECT_TRUE(mgr_->IsDataBack());
    EXPECT_TRUE(mgr_->IsActivityShow("wheelEvent"));
}

// Loaded and empty are separate states: the ready event comes once and the data counts as back
// with no records. Looking up an id that is not there gives a placeholder and not null, so callers
// can read it directly.
TEST_F(ActivityCenterMgrTest, AnEmptyListStillCountsAsLoaded) {
    ServeRows({});
    Load();
    EXPECT_TRUE(mgr_->IsDataBack());
    EXPECT_EQ(ready_, 1);
    EXPECT_EQ(mgr_->Count(), 0u);
    EXPECT_TRUE(mgr_->GetActDataByID("any")->IsDone) << "a done placeholder";
    EXPECT_FALSE(mgr_->IsActivityShow("any"));
}

TEST_F(ActivityCenterMgrTest, ALaterRowOfTheSameIdReplacesTheEarlierEverywhere) {
    // Three rows give two records. By id, the last "a" with priority 9 wins, and at the top right
    // "a" stands once, after "b".
    ServeRows({{.id = "a", .location = "2|5", .priority = 1}, {.id = "b", .location = "2"},
               {.id = "a", .location = "2", .priority = 9}});
    Load();
    EXPECT_EQ(mgr_->Count(), 2u);
    EXPECT_EQ(mgr_->GetActDataByID("a")->Priority(), 9);
    EXPECT_EQ(IdsAt(P::ActivityPositionMainTopRight), (std::vector<std::string>{"b", "a"}));
    // The earlier row stays in the set of a position the later one lacks (only the
    // later's positions are rebuilt).
    EXPECT_EQ(IdsAt(P::ActivityPositionActivityPanel), std::vector<std::string>{"a"});
    EXPECT_EQ(mgr_->GetActivityDataForPosition(P::ActivityPositionActivityPanel)[0]->Priority(), 1);
}

// Ids are compared exactly unless the last argument asks otherwise, and the IActivity service
// follows the same rule as the manager.
TEST_F(ActivityCenterMgrTest, CaseFreeLookupsOnlyWhenAsked) {
    ServeRows({{.id = "wheelEvent"}});
    Load();
    EXPECT_FALSE(mgr_->IsActivityShow("WHEELEVENT"));
    EXPECT_TRUE(mgr_->IsActivityShow("WHEELEVENT", true));
    EXPECT_FALSE(mgr_->HasActivity("wheelevent"));
    EXPECT_TRUE(mgr_->HasActivity("wheelevent", true));
    EXPECT_TRUE(Services::Get<IActivity>().HasActivity("wheelEvent"));
    EXPECT_TRUE(Services::Get<IActivity>().IsActivityShow("WheelEvent", true));
    // The activity is taken from the path segment after "DynamicModules" and compared without
    // regard to case: "WheelEvent" finds the id "wheelEvent".
    EXPECT_TRUE(mgr_->IsDynamicModulesActOnShow("DynamicModules/WheelEvent/MainView/X"));
    EXPECT_FALSE(mgr_->IsDynamicModulesActOnShow("DynamicModules/Dungeon/MainView/Dungeon"));
}

TEST_F(ActivityCenterMgrTest, EntranceIdFollowsThePositions) {
    // Positions 1 and 5 lead to the shared "activity" entrance and 6 to "mission", while 2, 7 and
    // 8 give the activity an entrance of its own. An own entrance wins over a shared one, as "2|5"
    // and "8|6" show. An id with no record is returned as it came.
    ServeRows({{.id = "a", .location = "1|5"}, {.id = "b", .location = "2|5"}, {.id = "c", .location = "6"},
               {.id = "d", .location = "7"}, {.id = "e", .location = "8|6"}});
    Load();
    EXPECT_EQ(mgr_->GetEntranceActivityId("a"), "activity");
    EXPECT_EQ(mgr_->GetEntranceActivityId("b"), "b");
    EXPECT_EQ(mgr_->GetEntranceActivityId("c"), "mission");
    EXPECT_EQ(mgr_->GetEntranceActivityId("d"), "d");
    EXPECT_EQ(mgr_->GetEntranceActivityId("e"), "e");
    EXPECT_EQ(mgr_->GetEntranceActivityId("unknown"), "unknown");
}

TEST_F(ActivityCenterMgrTest, FindEntranceTakesTheFirstPositionThatHasOne) {
    engine::GameObject* top = engine::GameObject::Create("Top");
    engine::GameObject* list = engine::GameObject::Create("List");
    auto* topRect = top->AddComponent<engine::ui::RectTransform>();
    auto* listRect = list->AddComponent<engine::ui::RectTransform>();
    IActivityRegistry& registry = Services::Get<IActivityRegistry>();
    // The list entrance is registered first, so finding the top one for "both" shows that the
    // caller's order decides and not the order of registration.
    registry.RegisterEntrance("x", P::ActivityPositionActivityPanel, listRect);
    registry.RegisterEntrance("x", P::ActivityPositionMainTopRight, topRect);
    const std::array both{P::ActivityPositionMainTopRight, P::ActivityPositionActivityPanel};
    const std::array reversed{P::ActivityPositionActivityPanel, P::ActivityPositionMainTopRight};
    const std::array none{P::ActivityPositionMenu};
    EXPECT_EQ(registry.FindEntrance("x", both), topRect);
    EXPECT_EQ(registry.FindEntrance("x", reversed), listRect);
    EXPECT_EQ(registry.FindEntrance("x", none), nullptr);
    EXPECT_EQ(registry.FindEntrance("x", std::span<const P>()), nullptr);
    EXPECT_EQ(registry.FindEntrance("y", both), nullptr);
    // These objects have no parent among the managers, so the test destroys them itself.
    engine::Destroy(top);
    engine::Destroy(list);
}

TEST_F(ActivityCenterMgrTest, DayMarksLastUntilTheServerDayEnds) {
    ServeRows({{.id = "giftCode", .location = "5", .redStatus = 1}});
    Load();
    EXPECT_FALSE(mgr_->HasCheckDetailToday("giftCode"));
    EXPECT_TRUE(mgr_->GetActDataByID("giftCode")->IsNoticeMark());
    // Recording the look does two things at once: it clears the red mark and stores the time that
    // the day check reads.
    mgr_->RecordCheckDetailTimestamp("giftCode");
    EXPECT_FALSE(mgr_->GetActDataByID("giftCode")->IsNoticeMark());
    EXPECT_TRUE(mgr_->HasCheckDetailToday("giftCode"));
    // Stops one second before the refresh, where the mark must still hold. The next second is the
    // refresh itself, where it has lapsed.
    Advance(NewDays::timeStampRefresh() - NewDays::LocalTimeStamp() - 1);
    EXPECT_TRUE(mgr_->HasCheckDetailToday("giftCode"));
    Advance(1);
    EXPECT_FALSE(mgr_->HasCheckDetailToday("giftCode"));
    // The mark is stored as text, and text that is not entirely a number counts as no look.
    UserPrefs::SetString(activity::ActivityCenterMgr::GetCheckActivityDetailPrefsKey("giftCode"), "12x");
    EXPECT_FALSE(mgr_->HasCheckDetailToday("giftCode"));
}

TEST_F(ActivityCenterMgrTest, AnEndPassingWhileShownHidesTheEntranceWithinASecond) {
    ServeRows({{.id = "short", .location = "2", .endTime = 3}, {.id = "long", .location = "2"}});
    Load();
    IActivityRegistry& registry = Services::Get<IActivityRegistry>();
    EXPECT_EQ(registry.GetActivityDataForPosition(P::ActivityPositionMainTopRight).size(), 2u);
    // Loading may have announced records already, so the list is emptied to leave only what the
    // end causes.
    statusEvents_.clear();
    // Lands exactly on the end. The check runs once a second, so the entrance may stay for up to
    // 1000 ms after it.
    Advance(3);
    const std::int64_t ended = NewDays::LocalTimeStampMilliseconds();
    RunUntil([&] { return !statusEvents_.empty(); });
    EXPECT_LE(NewDays::LocalTimeStampMilliseconds() - ended, 1000);
    // Marked done as a waiting activity, then announced as no longer active.
    EXPECT_EQ(statusEvents_, (std::vector<std::string>{"short", "short"}));
    EXPECT_EQ(IdsAt(P::ActivityPositionMainTopRight), std::vector<std::string>{"long"});
}

TEST_F(ActivityCenterMgrTest, AWaitingActivityWhoseTimeRanOutIsMarkedDone) {
    // The end, at second 2, lies before the start, at second 100, so the record can never turn new
    // and is still waiting when its time runs out.
    ServeRows({{.id = "w", .location = "2", .status = 5, .startTime = 100, .endTime = 2}});
    Load();
    // The shared pointer keeps this record at hand, so the test watches the object itself and
    // needs no new lookup after it is marked done.
    auto record = mgr_->GetActDataByID("w");
    EXPECT_FALSE(record->IsDone);
    Advance(2);
    RunUntil([&] { return record->IsDone; });
    // Done, then no longer active: two announcements in the same check.
    EXPECT_EQ(statusEvents_, (std::vector<std::string>{"w", "w"}));
}

TEST_F(ActivityCenterMgrTest, LogoutTakesTheServicesAway) {
    EXPECT_NE(&Services::Get<IActivityRegistry>(), &IActivityRegistry::Null());
    engine::Destroy(managers_);
    // The fixture's pointer would otherwise dangle after the destroy; an empty object takes its
    // place for the frame that follows and for the teardown.
    managers_ = engine::GameObject::Create("Empty");
    engine().RunFrame();
    // After logout a lookup still gives an object to call, the null one, so code that asks for the
    // service late needs no check of its own.
    EXPECT_EQ(&Services::Get<IActivityRegistry>(), &IActivityRegistry::Null());
    EXPECT_EQ(&Services::Get<IActivity>(), &IActivity::Null());
}

}  // namespace
}  // namespace game::test
