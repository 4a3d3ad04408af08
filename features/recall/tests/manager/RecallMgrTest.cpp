// The recall manager against the devserver: the progress of a round, the configuration
// row and stage order, the list reply, the red point, recalls in batches (120 friends in
// three), failed and cancelled batches (the claims and resets: RecallClaimsTest.cpp).

#include <gtest/gtest.h>

#include <algorithm>

#include "core/UserId.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/chat/message/MessageData.h"
#include "features/social/FriendData.h"
#include "features/recall/tests/RecallFixture.h"
#include "table.pb.h"
#include "tools/tablegen/TableGen.h"

namespace game::test {
namespace {

// The rows go through the table encoder and are parsed back from its bytes, so these tests use the
// encoded format and not a hand-filled message. A failed parse is recorded but does not stop the
// test.
pb::CallBackShowConfigAry Rows(const nlohmann::json& rows) {
    pb::CallBackShowConfigAry table;
    EXPECT_TRUE(table.ParseFromString(tablegen::EncodeTable("CallBackShow.bytes", nlohmann::json{{"ary", rows}}.dump())));
    return table;
}

// Keeps the order in which the stages are stored, so a comparison with the result also checks the
// sorting.
std::vector<int> Needs(const RecallData& data) {
    std::vector<int> needs;
    for (const auto& stage : data.recallStageRewardList) needs.push_back(stage.needRecallNum);
    return needs;
}

TEST(RecallDataTest, ProgressIsTheTotalLessTheRoundTimesTheLargestNeed) {
    struct Case {
        std::vector<int> needs;
        int total, round, progress, max;
    };
    // With needs 5, 10 and 20, a total of 47 in round 2 leaves 47 - 2 * 20 = 7. The second case
    // has the largest need first, so taking the last listed need would give 10 and fail. With no
    // stages the largest need is 0 and nothing is taken off the total.
    for (const Case& c : std::vector<Case>{{{5, 10, 20}, 47, 2, 7, 20},
                                          {{20, 5, 10}, 47, 2, 7, 20},
                                          {{}, 47, 2, 47, 0},
                                          {{5, 10, 20}, 3, 0, 3, 20}}) {
        RecallData data;
        data.SetupConfig(Rows(ConfigRows({{1, c.needs}})), 1);
        data.totalRecallSuccessNum = c.total;
        data.round = c.round;
        EXPECT_EQ(data.MaxRecallNumPerRound(), c.max);
        EXPECT_EQ(data.RecallSuccessNum(), c.progress);
    }
}

TEST(RecallDataTest, TheRowInForceIsTheLastWithTheSubIdAndItsStagesAreSorted) {
    // Sub id 7 occurs twice with different needs: the later row {30, 6, 12} must win and come out
    // as 6, 12, 30.
    nlohmann::json rows = ConfigRows({{1, {1, 2, 3}}, {7, {20, 5, 10}}, {2, {4}}, {7, {30, 6, 12}}});
    // Built with id 0 and then given the largest unsigned 32-bit id. Narrowed to 32 bits, -1 has
    // the same bit pattern, so the -1 case below would find this row if the comparison dropped the
    // upper half of the sub id.
    rows.push_back(ConfigRows({{0, {9}}})[0]);
    rows.back()["id"] = 4294967295u;
    struct Case {
        std::int64_t subId;
        bool back;
        std::vector<int> needs;
    };
    for (const Case& c : std::vector<Case>{{7, true, {6, 12, 30}},
                                          {2, true, {4}},
                                          {3, false, {}},
                                          // Unsigned ids never match a negative sub id.
                                          {-1, false, {}},
                                          {4294967295, true, {9}}}) {
        SCOPED_TRACE(c.subId);
        RecallData data;
        data.SetupConfig(Rows(rows), c.subId);
        EXPECT_EQ(data.IsConfigBack, c.back);
        EXPECT_EQ(Needs(data), c.needs);
    }
    // Neither a table without rows nor a null argument may pass for a configuration.
    RecallData empty;
    empty.SetupConfig(pb::CallBackShowConfigAry(), 1);
    EXPECT_FALSE(empty.IsConfigBack);
    empty.SetupConfig(nullptr);
    EXPECT_FALSE(empty.IsConfigBack);
}

TEST(RecallDataTest, TheEnergyOfARewardIsItsFirstEnergyItem) {
    RecallData data;
    data.SetupConfig(Rows(ConfigRows({{1, {5}}})), 1);
    // The 30 and the 8 come from the rewards that ConfigRows writes into the row. A reward without
    // an energy item and a null reward both count as 0.
    EXPECT_EQ(RecallData::EnergyOf(data.recallAllReward.get()), 30);
    EXPECT_EQ(RecallData::EnergyOf(data.recallSuccessReward.get()), 8);
    EXPECT_EQ(RecallData::EnergyOf(data.recallStageRewardList[0].reward.get()), 0);
    EXPECT_EQ(RecallData::EnergyOf(nullptr), 0);
}

TEST_F(RecallMgrTest, TheRecordAsksForTheListAndKeepsOnlyPlatformFriends) {
    // The values return in the checks below: total 12, round 1, stage states 2, 1, 0 as HasGot,
    // CanGet, CanNotGet, friend 20003 returned with reward 501, and the final 1 as the mark that
    // everybody was recalled today.
    PostList(ListReply({20001, 30001, 99999, 20002}, 12, 1, {2, 1, 0}, {{20003, 501}}, 1));
    LoadRecall();
    auto record = mgr_->GetActDataByID("callBack");
    ASSERT_NE(std::dynamic_pointer_cast<ActivityDataCallback>(record), nullptr);
    EXPECT_EQ(Calls(RecallMgr::ListPath).size(), 1u);
    const RecallData& data = recall_->data;
    ASSERT_TRUE(data.IsDataBack);
    // An ASSERT, because the next lines index the list and a shorter one must end the test here.
    ASSERT_EQ(data.canRecallFriendList.size(), 2u);  // not the union member nor a stranger
    EXPECT_EQ(data.canRecallFriendList[0]->Uid(), 20001);
    EXPECT_EQ(data.canRecallFriendList[1]->Uid(), 20002);
    EXPECT_TRUE(data.hasRecallAllToday);
    EXPECT_EQ(data.totalRecallSuccessNum, 12);
    EXPECT_EQ(data.round, 1);
    EXPECT_EQ(data.recallStageStatusList,
              (std::vector<RewardStatus>{RewardStatus::HasGot, RewardStatus::CanGet, RewardStatus::CanNotGet}));
    ASSERT_EQ(data.hasRecallFriendList.size(), 1u);
    EXPECT_EQ(data.hasRecallFriendList[0].rewardID, 501);
    EXPECT_EQ(data.hasRecallFriendList[0].friendData->Uid(), 20003);
    EXPECT_TRUE(record->IsShowAble());
    // The flag is global and would leak into later tests, so it is put back. The check between is
    // an EXPECT, which lets the reset run even when it fails.
    Global::IsAppVerify = true;
    EXPECT_FALSE(record->IsShowAble());
    Global::IsAppVerify = false;
}

TEST_F(RecallMgrTest, TheListWaitsForTheFriendListAndAFailedOneKeepsTheOldData) {
    PostList(ListReply({20001}, 0, 0, {}));
    // With false the friend list stays unloaded, so the reply to the list request has nothing to
    // be matched against yet.
    LoadRecall(1, false);
    EXPECT_FALSE(recall_->data.IsDataBack);  // the friends are not back
    // The test does not ask for the recall list again: the arrival of the friends alone must let
    // the waiting request finish.
    LoadFriends();
    Drain();
    EXPECT_TRUE(recall_->data.IsDataBack);
    EXPECT_EQ(recall_->data.canRecallFriendList.size(), 1u);
    // The scripted code makes the next list request fail. The one friend from before must survive,
    // and the requesting state must end on this path too.
    Script(RecallMgr::ListPath, 7);
    RunOnManager(recall_->RequestData());
    EXPECT_EQ(recall_->data.canRecallFriendList.size(), 1u);
    EXPECT_FALSE(recall_->IsRequesting());
}

TEST_F(RecallMgrTest, TheRedPointRule) {
    LoadRecall();
    struct Case {
        const char* name;
        bool dataBack, friends, checked, returned;
        RewardStatus stage;
        bool shown;
    };
    const auto N = RewardStatus::CanNotGet;
    // The point shows while there is no list, for friends not looked at yet, for a returned friend
    // and for a stage that can be claimed. Having checked the detail silences only the friends:
    // the last two of these show although checked is true.
    for (const Case& c : std::vector<Case>{{"no list", false, false, true, false, N, true},
                                          {"nothing", true, false, false, false, N, false},
                                          {"friends unseen", true, true, false, false, N, true},
                                          {"friends seen", true, true, true, false, N, false},
                                          {"a return waits", true, false, true, true, N, true},
                                          {"a stage to claim", true, false, true, false, RewardStatus::CanGet, true},
                                          {"a stage claimed", true, false, true, false, RewardStatus::HasGot, false}}) {
        SCOPED_TRACE(c.name);
        RecallData data;
        data.IsDataBack = c.dataBack;
        if (c.friends) data.canRecallFriendList.push_back(friendMgr_->GetFriendByUid(20001));
        if (c.returned) data.hasRecallFriendList.push_back({friendMgr_->GetFriendByUid(20002), 3});
        // The state under test sits in the middle, so a rule that looked only at the first or the
        // last stage would fail.
        data.recallStageStatusList = {N, c.stage, N};
        // The data is replaced as a whole, so nothing carries over from the case before. The
        // checked mark lives on the manager and has to be set separately.
        recall_->data = std::move(data);
        recall_->hasCheckDetail = c.checked;
        EXPECT_EQ(recall_->IsShowRedPoint(), c.shown);
        // The activity record must give the same answer as the manager.
        EXPECT_EQ(mgr_->GetActDataByID("callBack")->IsNotice(), c.shown);
    }
}

TEST_F(RecallMgrTest, OneHundredTwentyFriendsGoInThreeBatchesEachReportedOnItsOwn) {
    // Uids 20001 to 20120, which split into 20001-20050, 20051-20100 and 20101-20120.
    PostList(ListReply(Range(20001, 120), 0, 0, {}));
    LoadRecall();
    ASSERT_EQ(recall_->data.canRecallFriendList.size(), 120u);
    // The partial recall has to come first: both passes share one manager, and after a recall of
    // everybody the mark checked at the end could already be set.
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        quiet_->sent.clear();
        // Recorded calls add up over both passes, so each pass looks only at those after this
        // count.
        const std::size_t before = Calls(RecallMgr::RecallPath).size();
        std::vector<std::string> results;
        recall_->PlatformRecall(recall_->data.canRecallFriendList, all,
                                [&](bool isAll, const std::string& uids) {
                                    EXPECT_EQ(isAll, all);
                                    results.push_back(uids);
                                },
                                ShareType::recall);
        Drain();
        EXPECT_EQ(quiet_->sent, std::vector<int>({50, 50, 20}));
        EXPECT_EQ(quiet_->types.back(), ShareType::recall);
        const auto calls = Calls(RecallMgr::RecallPath);
        ASSERT_EQ(calls.size(), before + 3);
        ASSERT_EQ(results.size(), 3u);
        // The three batches go out side by side: the server may take them in any order.
        std::vector<std::string> sent;
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& form = calls[before + i];
            EXPECT_EQ(form.value("isSendAll", ""), all ? "1" : "0");
            sent.push_back(form.value("fuid", ""));
        }
        // Sorted copies are compared because the calls have no fixed order. The results themselves
        // stay unsorted, since the checks below expect the callbacks in batch order: the first
        // starts at 20001 and the third holds the last twenty.
        std::vector<std::string> answered = results;
        std::sort(sent.begin(), sent.end());
        std::sort(answered.begin(), answered.end());
        EXPECT_EQ(sent, answered);
        EXPECT_EQ(results[0].substr(0, 12), "20001,20002,");
        EXPECT_EQ(results[2], [] {
            std::string text;
            for (UserId uid = 20101; uid <= 20120; ++uid) text += (text.empty() ? "" : ",") + std::to_string(uid);
            return text;
        }());
        // The all-recall reward comes only with a recall of everybody.
        EXPECT_EQ(recall_->data.hasRecallAllToday, all);
    }
}

TEST_F(RecallMgrTest, AFailedOrCancelledBatchDropsItselfAndTheLaterOnes) {
    PostList(ListReply(Range(20001, 120), 0, 0, {}));
    LoadRecall();
    using F = PlatformSocialResultFlag;
    struct Case {
        const char* name;
        std::deque<F> answers;
        std::vector<int> sent;
        std::size_t reported;
    };
    // The batch that fails was still handed to the platform, so it counts in sent but not in
    // reported. With the second cancelled, two batches of 50 are sent, one is reported, and the
    // last 20 never go out.
    for (const Case& c : std::vector<Case>{{"second cancelled", {F::Succ, F::Cancel}, {50, 50}, 1},
                                          {"first failed", {F::Fail}, {50}, 0},
                                          {"third failed", {F::Succ, F::Succ, F::Fail}, {50, 50, 20}, 2}}) {
        SCOPED_TRACE(c.name);
        quiet_->answers = c.answers;
        quiet_->sent.clear();
        const std::size_t before = Calls(RecallMgr::RecallPath).size();
        int results = 0;
        recall_->PlatformRecall(recall_->data.canRecallFriendList, false, [&](bool, const std::string&) { ++results; },
                                ShareType::recall);
        Drain();
        EXPECT_EQ(quiet_->sent, c.sent);
        // Only a batch the platform accepted reaches the server, so the calls grow by the same
        // number as the callbacks.
        EXPECT_EQ(Calls(RecallMgr::RecallPath).size(), before + c.reported);
        EXPECT_EQ(results, static_cast<int>(c.reported));
    }
    // Nobody picked: nothing is sent.
    quiet_->sent.clear();
    recall_->PlatformRecall({}, false, {}, ShareType::recall);
    EXPECT_TRUE(quiet_->sent.empty());
}

TEST_F(RecallMgrTest, ARefusedBatchGivesNoResultAndNoAllRecallMark) {
    LoadRecall();
    // Here the platform share goes through and the server refuses. The script covers a single
    // answer, so the second recall below succeeds.
    Script(RecallMgr::RecallPath, 5);
    int results = 0;
    // Needs at least two friends in the list that LoadRecall sets up by default; with fewer, the
    // end iterator would be out of range.
    const std::vector<std::shared_ptr<FriendData>> two(recall_->data.canRecallFriendList.begin(),
                                                       recall_->data.canRecallFriendList.begin() + 2);
    recall_->PlatformRecall(two, true, [&](bool, const std::string&) { ++results; }, ShareType::recall);
    Drain();
    EXPECT_EQ(results, 0);
    EXPECT_FALSE(recall_->data.hasRecallAllToday);
    recall_->PlatformRecall(two, false, [&](bool, const std::string&) { ++results; }, ShareType::recall);
    Drain();
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(recall_->data.hasRecallAllToday);  // not everybody was picked
}

}  // namespace
}  // namespace game::test
