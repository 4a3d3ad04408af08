// The wheel event's manager and records against the devserver: the detail call and its
// tables, the level computation, the all-complete follow-up, the count and score
// variants, the limited-time companion and the calls that are never sent.

#include <gtest/gtest.h>

#include "features/activity/ActivityName.h"
#include "features/activity/wheel/tests/WheelFixture.h"
#include "interface.pb.h"

namespace game::test {
namespace {

using activity::ActDataWheelEvent;
using activity::ActDataWheelEventLimited;
using activity::WheelEventMgr;

// Hear raises the statistic by name through EventCenter instead of calling the data object, so the
// tests cover the whole path from a raised name to the gained total.
class WheelEventMgrTest : public WheelTest {
protected:
    // Heard points are added at once (no bar).
    void Hear(const std::string& name) { EventCenter::Invoke(EventNames::ActivityStatistic, name); }
};

// Targets of 10, 20, 30 and 25 give running totals of 10, 30, 60 and 85. A total of 25 is past 10
// but short of 30, so the level is 2, with 25 - 10 = 15 gained of 20, a progress of 0.75.
TEST_F(WheelEventMgrTest, LevelsFollowTheRunningTotalsOfTheTargets) {
    PublishWheelTables(5, "3", {10, 20, 30, 25});
    PostDetail(Detail(5, "3", 25));
    LoadWheel(5);
    ASSERT_TRUE(wheel_->IsDataBack());
    auto data = Data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->ConfigID, "3");
    ASSERT_EQ(data->LevelConfigList().size(), 4u);
    EXPECT_EQ(data->LevelConfigList()[2].TotalTargetValueInList, 60);
    EXPECT_EQ(data->CurrentLevel, 2);
    EXPECT_EQ(data->CurrentLevelGainedValue, 15);
    EXPECT_EQ(data->CurrentLevelTargetValue, 20);
    EXPECT_FLOAT_EQ(data->CurrentLevelProgress(), 0.75f);
    EXPECT_FALSE(data->IsCompleteAllLevel());
    ASSERT_NE(data->CurrentShowReward, nullptr);
    EXPECT_EQ(data->CurrentShowReward->PropertyKey(), "money");
    ASSERT_NE(data->GetMaxShowReward(), nullptr);
    EXPECT_EQ(data->GetMaxShowReward()->Num(), 400);
    EXPECT_TRUE(mgr_->IsActivityShow("wheelEvent"));
    // Loading sends the detail call alone, carrying the mode; no reward call (303002) goes out,
    // because the level has not changed.
    EXPECT_EQ(Calls(), (std::vector<std::pair<int, std::string>>{{303000, "m1"}}));
    EXPECT_NE(std::find(statusEvents_.begin(), statusEvents_.end(), "wheelEvent"), statusEvents_.end());
    // The base row's icon key has no localised picture here: no address.
    EXPECT_EQ(data->ScoreIconURL, "");
}

// The running totals are 10, 30 and 60. The reply's 50 puts the event in level 3 with 50 - 30 = 20
// gained, and ten steals of one point each bring it to 60. Past the last target there is no fourth
// level: the level stays 3 and its gain stops at the full 30.
TEST_F(WheelEventMgrTest, SixtyPointsOfTheLastTotalCompleteTheEventAndAskOnceMore) {
    PublishWheelTables(1, "1", {10, 20, 30});
    // The follow-up for the empty mode answers complete again: nothing further is sent.
    PostDetail(nlohmann::json::array({Detail(1, "1", 50), Detail(1, "1", 60)}));
    LoadWheel(1);
    auto data = Data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->CurrentLevel, 3);
    EXPECT_EQ(data->CurrentLevelGainedValue, 20);
    Hear("StealSimple");
    for (int i = 0; i < 9; ++i) Hear("StealSimple");
    Settle();
    EXPECT_TRUE(data->IsCompleteAllLevel());
    EXPECT_EQ(data->CurrentLevel, 3);
    EXPECT_EQ(data->CurrentLevelGainedValue, 30);
    EXPECT_EQ(data->CurrentLevelTargetValue, 30);
    EXPECT_FLOAT_EQ(data->CurrentLevelProgress(), 1.0f);
    // Completing the event empties the mode, and the follow-up detail call then carries that empty
    // mode.
    EXPECT_EQ(data->CurrentMode, "");
    Settle(120);
    const auto calls = Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::pair<int, std::string>{303000, "m1"}));
    // Other calls may lie between the two detail calls, so they are counted by code and not by
    // position.
    int details = 0;
    for (const auto& call : calls)
        if (call.first == 303000) ++details;
    EXPECT_EQ(details, 2) << "one follow-up with the empty mode";
    EXPECT_EQ(calls.back().second, "");
    // The follow-up's reply clears the done mark; the event shows again, complete.
    EXPECT_FALSE(data->IsDone);
    EXPECT_TRUE(data->IsCompleteAllLevel());
}

// The targets add up to 30 and the reply says 40, so the event is complete as soon as it loads,
// without a point being heard. The done mark then hides it although its time is not over.
TEST_F(WheelEventMgrTest, ADetailReplyThatCoversEveryLevelMarksTheEventDone) {
    PublishWheelTables(5, "2", {10, 20});
    // The follow-up fails, so the mark the complete reply set stays.
    PostDetail(nlohmann::json::array({Detail(5, "2", 40), {{"Head", {{"Code", 7}}}}}));
    LoadWheel(5);
    Settle(120);
    auto data = Data();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->IsCompleteAllLevel());
    EXPECT_TRUE(data->IsDone);
    EXPECT_FALSE(mgr_->IsActivityShow("wheelEvent"));
    EXPECT_EQ(CallsOf(303000), 2);
    EXPECT_EQ(Calls().back().second, "");
}

// For sub-id 1 a StealSimple counts and a SimpleFire does not. GetIncrementForEventType gives the
// plain increment of 1; the bet is applied when the event is heard, so one steal at bet 3 adds 3.
// The target of 100 is far enough away that no level changes and no reward call is sent.
TEST_F(WheelEventMgrTest, CountVariantsCountTheirOwnSpinsTimesTheBet) {
    PublishWheelTables(1, "1", {100});
    PostDetail(Detail(1, "1", 0));
    LoadWheel(1);
    SetBet(3);
    auto data = Data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetIncrementForEventType("StealSimple"), 1);
    EXPECT_EQ(data->GetIncrementForEventType("SimpleFire"), 0);
    Hear("StealSimple");
    EXPECT_EQ(data->TotalGainedValue, 3);
    Hear("SimpleFire");
    EXPECT_EQ(data->TotalGainedValue, 3);
    EXPECT_EQ(CallsOf(303002), 0) << "the level did not change";
}

// Each row gives a sub-id, the rules, a raised name and the score wanted. ScoreRow takes the
// rule's type, the behaviour id, the score, the group and the online mark. For sub-id 7 the rule
// of type 7 wins with 9 over the same behaviour's 2 under type 5, and a rule with online 0 earns
// nothing.
TEST_F(WheelEventMgrTest, ScoreVariantsFallBackFromPetNamesToTheirPetlessRules) {
    const struct {
        int subId;
        nlohmann::json rules;
        const char* name;
        int want;
    } cases[] = {
        // No behaviour type maps to the pet-less names: the fallback finds nothing either.
        {5, nlohmann::json::array({ScoreRow(5, 7, 4, "steal")}), "StealOctopus", 0},
        {5, nlohmann::json::array({ScoreRow(5, 1, 6, "fire")}), "AttackShark", 0},
        {5, nlohmann::json::array({ScoreRow(5, 1, 6, "fire")}), "FireDestroy", 6},
        {7, nlohmann::json::array({ScoreRow(5, 4, 2, "steal"), ScoreRow(7, 4, 9, "steal")}), "StealNormal", 9},
        {5, nlohmann::json::array({ScoreRow(5, 4, 2, "steal", 0)}), "StealNormal", 0},
    };
    for (const auto& c : cases) {
        // The data object is built directly, without the manager or the server, so only the rule
        // lookup is tested. SubId is set before the table goes in, since the result depends on
        // which rules match it.
        auto data = std::make_shared<ActDataWheelEvent>(MakeRow({.id = "wheelEvent"}));
        data->SubId = c.subId;
        pb::WheelEventScoreNewConfigAry table;
        for (const auto& row : c.rules) {
            auto* added = table.add_ary();
            added->mutable_base()->set_id(row["base"]["id"]);
            added->mutable_base()->set_score(row["base"]["score"]);
            added->mutable_base()->set_online(row["base"]["online"]);
            added->mutable_base()->set_group(row["base"]["group"]);
            added->set_type(row["type"]);
        }
        data->SetupScoreConfig(std::make_shared<pb::WheelEventScoreNewConfigAry>(table));
        EXPECT_EQ(data->GetIncrementForEventType(c.name), c.want) << c.subId << " " << c.name;
        // Another container is ignored.
        data->SetupScoreConfig(std::make_shared<pb::WheelEventBaseConfigAry>());
        EXPECT_EQ(data->GetIncrementForEventType(c.name), c.want);
    }
}

// The table does hold a rule of type 2, so the zero gain comes from the sub-id and not from
// missing rows. The score table is not even loaded for it.
TEST_F(WheelEventMgrTest, ASubIdOfNeitherKindLoadsNoRulesAndEarnsNothing) {
    PublishWheelTables(2, "1", {10}, nlohmann::json::array({ScoreRow(2, 6, 5, "fire")}));
    PostDetail(Detail(2, "1", 0));
    LoadWheel(2);
    auto data = Data();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->ScoreConfig().Empty());
    for (const char* name : {"SimpleFire", "StealSimple", "SlotScore"}) {
        Hear(name);
        EXPECT_EQ(data->GetIncrementForEventType(name), 0) << name;
    }
    EXPECT_EQ(data->TotalGainedValue, 0);
    EXPECT_FALSE(centre_->IsConfigLoaded("WheelEventScoreNew.bytes"));
}

TEST_F(WheelEventMgrTest, HideLimitHidesTheCompanion) {
    // The second pass publishes and loads again in the same fixture, so the companion also has to
    // go from shown to hidden.
    for (bool hide : {false, true}) {
        PublishWheelTables(4, "1", {10, 10});
        PostDetail(Detail(4, "1", 0, hide));
        LoadWheel(4);
        Settle(60);
        auto limited = std::dynamic_pointer_cast<ActDataWheelEventLimited>(mgr_->GetActDataByID("WheelLimitedTime"));
        ASSERT_NE(limited, nullptr);
        // Hiding affects only whether it shows: the companion can still be found by id and keeps
        // its rewards. With two levels, level 3 has no reward and gives null.
        EXPECT_EQ(mgr_->IsActivityShow("WheelLimitedTime"), !hide) << hide;
        ASSERT_NE(limited->GetRewardData(1), nullptr);
        EXPECT_EQ(limited->GetRewardData(1)->Num(), 5);
        EXPECT_EQ(limited->GetRewardData(3), nullptr);
    }
}

// The first case has time left but no sub-id; the second has a sub-id but an end already passed.
// The server is ready to answer, so the zero calls show that Init itself stops, and it leaves Data
// null.
TEST_F(WheelEventMgrTest, InitWithoutTimeOrSubIdSendsNothing) {
    PublishWheelTables(1, "1", {10});
    PostDetail(Detail(1, "1", 0));
    const struct {
        int subId;
        std::int64_t end;
    } cases[] = {{0, 3600}, {1, -5}};
    for (const auto& c : cases) {
        LoadWheel(c.subId, "m1", false, c.end);
        EXPECT_EQ(wheel_->Data(), nullptr) << c.subId;
    }
    EXPECT_EQ(CallsOf(303000), 0);
    EXPECT_FALSE(mgr_->IsActivityShow("wheelEvent"));
}

// The script is two failures and then a good reply. The first failure arms a retry, which the next
// successful request sends. That retry fails too and arms nothing, so the second success sends no
// call and the good reply is never fetched.
TEST_F(WheelEventMgrTest, AFailedDetailRetriesOnceAfterTheNextSuccessfulRequest) {
    PublishWheelTables(1, "1", {10});
    PostDetail(nlohmann::json::array({{{"Head", {{"Code", 7}}}}, {{"Head", {{"Code", 7}}}}, Detail(1, "1", 0)}));
    LoadWheel(1);
    EXPECT_FALSE(wheel_->IsDataBack());
    EXPECT_EQ(CallsOf(303000), 1);
    EventCenter::Invoke(EventNames::RequestSuccess);
    Settle();
    EXPECT_EQ(CallsOf(303000), 2);
    EXPECT_FALSE(wheel_->IsDataBack());
    EventCenter::Invoke(EventNames::RequestSuccess);
    Settle();
    EXPECT_EQ(CallsOf(303000), 2) << "a failed retry arms nothing";
}

// Each failed detail call that is not a retry asks for one retry at the next successful
// request (a later call's own reply may take it, and its failure asks again); the retry
// is heard once.
class WheelEventMgrRetryTest : public WheelEventMgrTest, public ::testing::WithParamInterface<int> {};

// With a parameter of 2 the load and one more Init both fail, which makes two calls. Two successes
// raised back to back must still send a single retry, the third call, and that one gets the good
// reply. A later success adds no call, since the retry has been used up.
TEST_P(WheelEventMgrRetryTest, FailedDetailsAreRetriedOnceAfterTheNextSuccessfulRequest) {
    const int failures = GetParam();
    PublishWheelTables(1, "1", {10});
    nlohmann::json replies = nlohmann::json::array();
    for (int i = 0; i < failures; ++i) replies.push_back({{"Head", {{"Code", 7}}}});
    replies.push_back(Detail(1, "1", 0));
    PostDetail(replies);
    LoadWheel(1);
    // Starts at 1 because LoadWheel has already made the first failing call.
    for (int i = 1; i < failures; ++i) {
        wheel_->Init(Data());
        Settle();
    }
    ASSERT_EQ(CallsOf(303000), failures);
    ASSERT_FALSE(wheel_->IsDataBack());
    EventCenter::Invoke(EventNames::RequestSuccess);
    EventCenter::Invoke(EventNames::RequestSuccess);
    Settle();
    EXPECT_EQ(CallsOf(303000), failures + 1);
    EXPECT_TRUE(wheel_->IsDataBack());
    EventCenter::Invoke(EventNames::RequestSuccess);
    Settle();
    EXPECT_EQ(CallsOf(303000), failures + 1) << "the retry is heard once";
}

// 1 is the plain case; 2 checks that failures in a row do not pile up retries.
INSTANTIATE_TEST_SUITE_P(Failures, WheelEventMgrRetryTest, ::testing::Values(1, 2));

// Before a load there are no rules, so the answer is false. Once loaded, a behaviour is online
// only if a rule names it: id 5 is the score behaviour and has a row, while the tili behaviour has
// none.
TEST_F(WheelEventMgrTest, ScoreIsOnlineOnlyWhileTheEventIsActive) {
    EXPECT_FALSE(wheel_->IsScoreConfigOnline(pb::BehaviorTypeScore));
    PublishWheelTables(5, "1", {10}, nlohmann::json::array({ScoreRow(5, 5, 2, "score"), ScoreRow(5, 6, 1, "fire")}));
    PostDetail(Detail(5, "1", 0));
    LoadWheel(5);
    EXPECT_TRUE(wheel_->IsScoreConfigOnline(pb::BehaviorTypeScore));
    EXPECT_FALSE(wheel_->IsScoreConfigOnline(pb::BehaviorTypeTili));
    // Takes the clock past the event's end; the rules are still loaded, but they no longer count
    // as online.
    Advance(4000);
    EXPECT_FALSE(wheel_->IsScoreConfigOnline(pb::BehaviorTypeScore));
}

// The total starts at 1, one short of the first target of 2. A single SimpleFire reaches it, and
// reaching a target exactly is enough to move to level 2. That change sends one reward call with
// the current mode.
TEST_F(WheelEventMgrTest, ALevelChangeWithoutTheBarShowsTheServersRewards) {
    PublishWheelTables(4, "1", {2, 10});
    PostDetail(Detail(4, "1", 1));
    PostRewards(Rewards({1}));
    LoadWheel(4);
    Hear("SimpleFire");
    Settle(60);
    EXPECT_EQ(Data()->CurrentLevel, 2);
    EXPECT_EQ(CallsOf(303002), 1);
    EXPECT_EQ(Calls().back(), (std::pair<int, std::string>{303002, "m1"}));
}

// The last argument of Detail reports unclaimed rewards. The reward call goes out right after the
// load, but the display waits until the camera is on the wheel. The reply names two levels, so the
// completion event comes twice.
TEST_F(WheelEventMgrTest, UnclaimedRewardsShowOnceTheCameraIsAtTheSpinView) {
    texts_["WheelEvent.Tips.LastLoginUnclaimed"] = "Rewards from last time";
    int completed = 0;
    struct Counter {
        int* n;
        void On(const std::shared_ptr<RewardDisplayInfo>&) { ++*n; }
    } counter{&completed};
    EventCenter::AddListener(EventNames::OnRewardDisplayComplete, {&counter, &Counter::On}, &counter);
    page_->onWheel = false;
    PublishWheelTables(4, "1", {10});
    PostDetail(Detail(4, "1", 3, false, true));
    PostRewards(Rewards({1, 2}));
    LoadWheel(4);
    Settle(60);
    EXPECT_EQ(CallsOf(303002), 1);
    EXPECT_EQ(completed, 0) << "the camera is away";
    page_->onWheel = true;
    Settle(60);
    EXPECT_EQ(completed, 2) << "each level's reward";
    // The listener points at a local counter, so it has to be removed before the test returns.
    EventCenter::RemoveListenersOf(&counter);
}

}  // namespace
}  // namespace game::test
