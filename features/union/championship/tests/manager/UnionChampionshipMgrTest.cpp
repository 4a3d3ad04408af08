// The championship manager against the devserver's "unionStarComp/" paths, on the
// virtual clock: the check, union and member rankings with their derived values, the
// claim, the status callback and the end countdown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/UserId.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/union/championship/ActDataUnionChampion.h"
#include "features/union/championship/UnionChampionshipMgr.h"
#include "interface.pb.h"
#include "features/union/tests/manager/UnionFixture.h"

namespace game::test {
namespace {

// Drives the championship manager against the dev server: a test posts JSON to shape the server's
// championship, runs one or more of the manager's request routines to their end, then checks the
// manager's public fields and the number of calls each path received. SetUp resets the server and
// sets the union id before the manager is added, so no request can see older state. Run returns
// when the given routine ends, but the end countdown is a routine of its own and may still be
// running afterwards; Advance moves the clock for it, and WaitForCalls leaves it out of the wait.
class UnionChampionshipMgrTest : public UnionTest {
protected:
    void SetUp() override {
        UnionTest::SetUp();
        ASSERT_EQ(PostDev("/dev/unionchamp/reset", "{}"), 200);
        UnionData::Instance()->SetUnionId(77);
        mgr_ = managers_->AddComponent<UnionChampionshipMgr>();
        mgr_->unionChampionStatusChange = [this] { ++statusCalls_; };
    }

    void Set(const std::string& body) { ASSERT_EQ(PostDev("/dev/unionchamp/set", body), 200); }
    void Run(engine::Routine routine) {
        engine::RoutineHandle handle = mgr_->StartRoutine(std::move(routine));
        RunUntil([&] { return !handle.IsRunning(); });
    }
    void Refresh() { Run(mgr_->RequestUnionChampionDataOnAct()); }
    bool Claim() {
        // The value starts at -1 so that a callback that never came can be told from a refusal,
        // which gives 0. It is shared with the callback, so it stays valid even if the callback is
        // kept longer than this call.
        auto result = std::make_shared<int>(-1);
        Run(mgr_->GetUnionChampionshipReward([result](bool ok) { *result = ok ? 1 : 0; }));
        EXPECT_NE(*result, -1);
        return *result == 1;
    }
    // Game time in steps of half a second, each with a few frames for the replies.
    void Advance(double seconds) {
        // The step count is cut to a whole number: 6 seconds give 12 steps, while anything under
        // half a second gives none.
        for (int i = 0; i < static_cast<int>(seconds * 2); ++i) {
            engine().virtualClock()->Advance(0.5);
            Frames(3);
        }
    }
    void WaitForCalls(const std::string& path, std::size_t count) {
        // The call count alone is not enough, since a request may be counted before its reply is
        // applied. The manager's other routines must have ended too; a running countdown is
        // allowed for as one routine, or the wait would last until the championship's end.
        RunUntil([&] { return CallsOf(path) >= count && mgr_->RunningRoutineCount() <= (mgr_->IsCountingDown() ? 1 : 0); });
    }
    // A check reply whose championship ends `expire` seconds from now.
    void CheckEndingIn(int expire) {
        Set("{\"expire\": " + std::to_string(expire) + "}");
        // Only the check is requested, so the ranking paths stay at zero calls until a countdown
        // starts the full refresh.
        Run(mgr_->RequestUnionChampionshipData());
    }
    // Ends the server's championship, lets the countdown run out over `seconds` and waits
    // for the refresh it starts; returns the check calls from before.
    std::size_t RunOutCountdown(double seconds) {
        // The server must be ended before the clock moves. Otherwise the refresh's check would
        // report a running championship and start another countdown.
        Set(R"({"expire": -1})");
        const std::size_t checks = CallsOf("unionStarComp/check");
        Advance(seconds);
        // The member ranking is the last request of a refresh, so its reply closes the whole
        // sequence. The count of 1 holds only for tests that have not asked for that ranking
        // before.
        WaitForCalls("unionStarComp/memberRank", 1);
        EXPECT_EQ(CallsOf("unionStarComp/check"), checks + 1);
        EXPECT_FALSE(mgr_->IsCountingDown());
        return checks;
    }
    std::vector<UserId> MemberUids() const {
        std::vector<UserId> out;
        for (const auto& m : mgr_->unionMemberDataList) out.push_back(m->BaseData.Uid);
        return out;
    }
    static int Diamonds(const RewardData& reward) { return reward.GetRewardNumByType("diamond"); }

    UnionChampionshipMgr* mgr_ = nullptr;
    int statusCalls_ = 0;
};

// One refresh makes one call to each path and leaves the own union as the second of six rows, with
// its name, place, stars and reward derived from that row.
TEST_F(UnionChampionshipMgrTest, TheFullRefreshReadsTheCheckAndBothRankingsInOrder) {
    Refresh();
    EXPECT_EQ(CallsOf("unionStarComp/check"), 1u);
    EXPECT_EQ(CallsOf("unionStarComp/unionRank"), 1u);
    EXPECT_EQ(CallsOf("unionStarComp/memberRank"), 1u);
    // The check and the union ranking call the status callback; the member ranking does not.
    EXPECT_EQ(statusCalls_, 2);
    EXPECT_EQ(mgr_->MaxRewardRank(), 3);
    EXPECT_GT(mgr_->UnionChampionshipEndTime(), 3500);
    ASSERT_EQ(mgr_->unionDataList.size(), 6u);
    // The list is in place order without gaps, so index 0 holds place 1 and index 5 holds place 6.
    for (std::size_t i = 0; i < mgr_->unionDataList.size(); ++i)
        EXPECT_EQ(mgr_->unionDataList[i]->UnionRank, static_cast<int>(i) + 1);
    ASSERT_NE(mgr_->selfUnionData, nullptr);
    EXPECT_EQ(mgr_->selfUnionData->UnionName, "Reef");
    EXPECT_EQ(mgr_->UnionChampionshipRank(), 2);
    EXPECT_EQ(mgr_->UnionChampionshipStar(), 900);
    EXPECT_EQ(Diamonds(*mgr_->unionChampionshipReward), 200);
    EXPECT_EQ(mgr_->unionDataList[0]->UnionFlag, 2);
    EXPECT_EQ(mgr_->unionDataList[0]->UnionLevel, 5);
}

TEST_F(UnionChampionshipMgrTest, MaxRewardRankIsTheSmallerOfTheServersAndTheTables) {
    struct Case {
        int server;
        int expected;
    };
    // The tables reward three places. A server limit of 9 is therefore cut to 3, 2 stays 2, and 0
    // leaves no place rewarded.
    for (const Case& c : std::vector<Case>{{9, 3}, {3, 3}, {2, 2}, {0, 0}}) {
        SCOPED_TRACE(c.server);
        Set("{\"maxRewardRank\": " + std::to_string(c.server) + "}");
        // The check brings the limit and the ranking brings the rows, so both are requested again
        // for each case.
        Run(mgr_->RequestUnionChampionshipData());
        Run(mgr_->RequestUnionChampionshipRank());
        EXPECT_EQ(mgr_->MaxRewardRank(), c.expected);
        // Places past the last rewarded one, and place 0, have an empty reward.
        for (const auto& entry : mgr_->unionDataList)
            EXPECT_EQ(entry->RewardData()->RewardCount() > 0, entry->UnionRank <= c.expected) << entry->UnionRank;
        // A default-made entry has no place yet; place 0 is below the limit, so it needs its own
        // test.
        UnionChampionUnionData unplaced;
        EXPECT_EQ(unplaced.RewardData()->RewardCount(), 0);
    }
}

TEST_F(UnionChampionshipMgrTest, TheOwnPlaceFallsBackToTheChecksUntilARankingListsTheOwnUnion) {
    // With mineAt 0 the ranking leaves out the own union, and unionRank is the place the check
    // reports. The manager then gives place 4 from the check, and 0 stars as there is no row to
    // read them from.
    Set(R"({"mineAt": 0, "unionRank": 4})");
    Refresh();
    EXPECT_EQ(mgr_->selfUnionData, nullptr);
    EXPECT_EQ(mgr_->UnionChampionshipRank(), 4);
    EXPECT_EQ(mgr_->UnionChampionshipStar(), 0);
    Set(R"({"mineAt": 2})");
    Run(mgr_->RequestUnionChampionshipRank());
    EXPECT_EQ(mgr_->UnionChampionshipRank(), 2);
    // A later list without the own union keeps the entry it had.
    Set(R"({"mineAt": 0})");
    Run(mgr_->RequestUnionChampionshipRank());
    ASSERT_NE(mgr_->selfUnionData, nullptr);
    EXPECT_EQ(mgr_->UnionChampionshipRank(), 2);
    // The list did shrink from six rows to five, so the reply was applied and only the own entry
    // was kept from before.
    EXPECT_EQ(mgr_->unionDataList.size(), 5u);
}

TEST_F(UnionChampionshipMgrTest, MembersWhoTakePartComeFirstThenMoreStarsWithPlacesOverTheWholeList) {
    Run(mgr_->RequestUnionChampionshipUnionMember());
    // 1004 has the most stars but does not take part.
    const std::vector<UserId> order = MemberUids();
    ASSERT_EQ(order.size(), 5u);
    // Either order of 1001 and 1002 is accepted, so the test does not depend on how the sort
    // treats the two.
    EXPECT_TRUE((order[0] == 1001 && order[1] == 1002) || (order[0] == 1002 && order[1] == 1001));
    EXPECT_EQ(order[2], 1003);
    EXPECT_EQ(order[3], 1005);
    EXPECT_EQ(order[4], 1004);
    // Places run on across both groups: 1004, alone among those not taking part, gets place 5 and
    // not a new place 1.
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(mgr_->unionMemberDataList[i]->Rank, static_cast<int>(i) + 1);
    EXPECT_EQ(mgr_->unionMemberJoinCompCount, 4);
    EXPECT_TRUE(mgr_->IsJoinUnionChampion());
    EXPECT_EQ(mgr_->unionMemberDataList[0]->ChampionStar, 300);
    EXPECT_EQ(mgr_->unionMemberDataList[4]->GetMemberType(), UnionMemberType::Member);
    // This request was the only one made, so the zero shows that the member ranking by itself
    // never calls the status callback.
    EXPECT_EQ(statusCalls_, 0);
}

TEST_F(UnionChampionshipMgrTest, TheSeparatorRowCountsUnlessEveryMemberTakesPart) {
    struct Case {
        const char* join;
        int joined;
        int rows;
    };
    // The row count is the members plus one separator unless all five joined: 5 joined give 5
    // rows, 4 joined give 4 + 1 + 1 = 6, and 0 joined give 0 + 1 + 5 = 6, so the separator stays
    // even when nobody is above it.
    for (const Case& c : std::vector<Case>{
             {R"({"join": {"1004": 1}})", 5, 5},
             {R"({"join": {"1004": 0}})", 4, 6},
             {R"({"join": {"1001": 0, "1002": 0, "1003": 0, "1004": 0, "1005": 0}})", 0, 6}}) {
        SCOPED_TRACE(c.join);
        Set(c.join);
        Run(mgr_->RequestUnionChampionshipUnionMember());
        EXPECT_EQ(mgr_->unionMemberJoinCompCount, c.joined);
        EXPECT_EQ(mgr_->UnionMemberRebuildCount(), c.rows);
    }
    // With nobody taking part, stars alone order the list.
    EXPECT_EQ(MemberUids().front(), 1004);
    EXPECT_FALSE(mgr_->IsJoinUnionChampion());
}

TEST_F(UnionChampionshipMgrTest, ARewardWaitsOnlyAfterTheEndForAStarredRewardedUnionThePlayerJoined) {
    struct Case {
        const char* name;
        const char* set;
        bool waits;
    };
    // The first case meets every condition and each later one breaks a single condition, so a
    // false result points to that one. Place 5 is not rewarded because only three places are.
    for (const Case& c : std::vector<Case>{
             {"ended", R"({"expire": -5})", true},
             {"still running", R"({"expire": 100})", false},
             {"not taking part", R"({"expire": -5, "join": {"1002": 0}})", false},
             {"no stars", R"({"expire": -5, "mineStar": 0})", false},
             {"place not rewarded", R"({"expire": -5, "rows": 10, "mineAt": 5})", false},
             {"nothing rewarded", R"({"expire": -5, "maxRewardRank": 0})", false}}) {
        SCOPED_TRACE(c.name);
        // The server is reset for each case, or a setting such as a member not taking part would
        // carry over and hide the condition under test.
        ASSERT_EQ(PostDev("/dev/unionchamp/reset", "{}"), 200);
        Set(c.set);
        // The manager is cleared as well, because it keeps its own union entry when a later reply
        // lacks one.
        mgr_->ClearDataAndStatus();
        Refresh();
        EXPECT_EQ(mgr_->UnionChampionshipHasReward(), c.waits);
    }
}

TEST_F(UnionChampionshipMgrTest, OneClaimSucceedsAndTheCheckReportsItClaimed) {
    Set(R"({"expire": -5})");
    Refresh();
    ASSERT_TRUE(mgr_->UnionChampionshipHasReward());
    // The refresh has already raised the count, so the claim is measured as a difference of
    // exactly one.
    const int before = statusCalls_;
    EXPECT_TRUE(Claim());
    EXPECT_EQ(statusCalls_, before + 1);
    EXPECT_TRUE(mgr_->IsRewardClaimed());
    EXPECT_FALSE(mgr_->UnionChampionshipHasReward());
    // A second claim is refused; a fresh manager learns it from the check.
    EXPECT_FALSE(Claim());
    // Clearing makes the manager forget the claim, so the claimed state seen after the refresh can
    // only come from the server.
    mgr_->ClearDataAndStatus();
    Refresh();
    EXPECT_TRUE(mgr_->IsRewardClaimed());
    EXPECT_FALSE(mgr_->UnionChampionshipHasReward());
}

TEST_F(UnionChampionshipMgrTest, AFailedRequestKeepsTheDataAndStillCallsTheStatusCallback) {
    Refresh();
    const int calls = statusCalls_;
    // Each step makes the server answer one named path with ret 5, then sends that request and
    // checks that the data of the first refresh is still there.
    Set(R"({"path": "check", "ret": 5, "times": 1})");
    Run(mgr_->RequestUnionChampionshipData());
    EXPECT_EQ(statusCalls_, calls + 1);
    EXPECT_EQ(mgr_->MaxRewardRank(), 3);
    Set(R"({"path": "unionRank", "ret": 5, "times": 1})");
    Run(mgr_->RequestUnionChampionshipRank());
    EXPECT_EQ(statusCalls_, calls + 2);
    EXPECT_EQ(mgr_->unionDataList.size(), 6u);
    Set(R"({"path": "memberRank", "ret": 5, "times": 1})");
    Run(mgr_->RequestUnionChampionshipUnionMember());
    EXPECT_EQ(mgr_->unionMemberDataList.size(), 5u);
    Set(R"({"path": "reward", "ret": 5, "times": 1})");
    // Claim also checks that its callback ran, so a refused claim must report false and not just
    // stay silent.
    EXPECT_FALSE(Claim());
}

TEST_F(UnionChampionshipMgrTest, TheEndCountdownRefreshesOnceAfterTheEndAndDoesNotRestartWhileEnded) {
    // A check reply of an ended championship starts nothing.
    CheckEndingIn(-5);
    EXPECT_FALSE(mgr_->IsCountingDown());
    // A running one starts the countdown.
    CheckEndingIn(3);
    EXPECT_TRUE(mgr_->IsCountingDown());
    // The server's championship ends with the countdown.
    const std::size_t checks = RunOutCountdown(6);
    EXPECT_EQ(CallsOf("unionStarComp/unionRank"), 1u);
    EXPECT_EQ(CallsOf("unionStarComp/memberRank"), 1u);
    // Ten more seconds without a further check show that the ended reply started no new countdown,
    // which would otherwise refresh again and again.
    Advance(10);
    EXPECT_EQ(CallsOf("unionStarComp/check"), checks + 1);
}

TEST_F(UnionChampionshipMgrTest, ACheckWhileCountingDownRestartsTheCountdown) {
    CheckEndingIn(100);
    ASSERT_TRUE(mgr_->IsCountingDown());
    // The next check moves the end nearer; the countdown follows it.
    CheckEndingIn(2);
    EXPECT_TRUE(mgr_->IsCountingDown());
    // Five seconds are enough only for the new two-second countdown. If the one of 100 seconds
    // were still in force, no refresh would come, and if both ran, more than one routine would
    // remain.
    RunOutCountdown(5);
}

TEST_F(UnionChampionshipMgrTest, TheActivityRecordSetsTheKindStartsTheRefreshAndMarksAWaitingReward) {
    Set(R"({"expire": -5})");
    pb::ActData row;
    row.set_id("unionStarComp");
    row.set_sid(1);
    // Making the record is enough to set the manager's kind from sid 1 and to start the refresh;
    // the test calls neither itself.
    auto record = std::dynamic_pointer_cast<ActDataUnionChampion>(activity::ActivityDataFactory::CreateActivityData(row));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(mgr_->Type, UnionChampionshipType::Spin);
    // Both the call and its five rows are awaited, since the call can be counted before the rows
    // are in the manager.
    RunUntil([&] { return CallsOf("unionStarComp/memberRank") == 1 && mgr_->unionMemberDataList.size() == 5; });
    EXPECT_EQ(CallsOf("unionStarComp/check"), 1u);
    EXPECT_TRUE(record->IsShowNotice());
    // Shown only in a union with the union feature open; here the feature is locked.
    EXPECT_FALSE(record->IsShowAble());
    EXPECT_TRUE(Claim());
    // The same record changes its answer after the claim, so the notice follows the manager's
    // state and is not fixed when the record is made.
    EXPECT_FALSE(record->IsShowNotice());
    // Without the manager the row is a plain record again.
    engine::Destroy(mgr_);
    // A frame runs so that the destroyed manager is gone before the factory is asked again.
    engine().RunFrame();
    EXPECT_EQ(std::dynamic_pointer_cast<ActDataUnionChampion>(activity::ActivityDataFactory::CreateActivityData(row)), nullptr);
    mgr_ = nullptr;
}

TEST_F(UnionChampionshipMgrTest, TheEntranceIsMarkedDoneOrNotUnlessItsCountdownRanOut) {
    auto* center = managers_->AddComponent<activity::ActivityCenterMgr>();
    struct Case {
        int countdown;
        int endTime;
        bool changes;
    };
    // An entrance without a countdown or with time left can be marked done; one whose countdown
    // has run out, here with end -5, is left as it was.
    for (const Case& c : std::vector<Case>{{0, 0, true}, {1, 600, true}, {1, -5, false}}) {
        SCOPED_TRACE(c.endTime);
        pb::ActData row;
        row.set_id("unionStarComp");
        row.set_needshowremaintime(c.countdown);
        row.set_endtime(c.endTime);
        auto record = activity::ActivityDataFactory::CreateActivityData(row);
        center->InsertAct(record);
        // The notice is set beforehand so that the call's clearing of it, or its leaving it alone
        // in the last case, can be seen.
        record->SetNoticeStatus(true);
        mgr_->ShowUnionChampionEnter(false);
        EXPECT_EQ(record->IsDone, c.changes);
        EXPECT_EQ(record->IsNoticeMark(), !c.changes);
        mgr_->ShowUnionChampionEnter(true);
        EXPECT_FALSE(record->IsDone);
    }
}

TEST_F(UnionChampionshipMgrTest, TheKindIsTheActivitysSubId) {
    // None is distinct from Star, which is sub id 0, so a manager without an activity is not taken
    // for a star championship.
    EXPECT_EQ(mgr_->Type, UnionChampionshipType::None);
    mgr_->SetType(1);
    EXPECT_EQ(mgr_->Type, UnionChampionshipType::Spin);
    mgr_->SetType(0);
    EXPECT_EQ(mgr_->Type, UnionChampionshipType::Star);
}

}  // namespace
}  // namespace game::test
