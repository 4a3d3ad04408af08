// The recall manager against the devserver: stage and return claims, the message
// centre's count, and the reset by a recall-reward push and by a new day.

#include <gtest/gtest.h>

#include "features/activity/ActivityCenterMgr.h"
#include "features/chat/message/MessageData.h"
#include "features/social/FriendData.h"
#include "features/recall/tests/RecallFixture.h"

namespace game::test {
namespace {

TEST_F(RecallMgrTest, StageClaims) {
    LoadRecall();  // the devserver's player: stage 1 claimable
    int refreshes = 0;
    const EventCenter::SignalListener onRefresh([&] { ++refreshes; });
    EventCenter::AddListener(EventNames::RefreshRecallPanel, onRefresh, this);
    ASSERT_EQ(recall_->data.recallStageStatusList[0], RewardStatus::CanGet);
    RunOnManager(recall_->GetStageReward(0));
    EXPECT_EQ(recall_->data.recallStageStatusList[0], RewardStatus::HasGot);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Calls(RecallMgr::StagePath).back().value("num", ""), "0");
    // "success" false with ret 0, and a refused claim: nothing changes.
    const auto statuses = recall_->data.recallStageStatusList;
    RunOnManager(recall_->GetStageReward(1));
    Script(RecallMgr::StagePath, 9);
    RunOnManager(recall_->GetStageReward(0));
    EXPECT_EQ(recall_->data.recallStageStatusList, statuses);
    EXPECT_EQ(refreshes, 1);
    EventCenter::RemoveListener(EventNames::RefreshRecallPanel, onRefresh);
}

TEST_F(RecallMgrTest, AStageReplyWithStepsAndRoundStartsTheNextRound) {
    LoadRecall();
    RecallData& data = recall_->data;
    data.RefreshStageInfo(nlohmann::ordered_json{{"round", 3}, {"step", {{"step1", 0}, {"step2", 0}, {"step3", 0}}}},
                          2);
    EXPECT_EQ(data.round, 3);
    EXPECT_EQ(data.recallStageStatusList, std::vector<RewardStatus>(3, RewardStatus::CanNotGet));
    data.RefreshStageInfo(nlohmann::ordered_json::object(), 1);
    EXPECT_EQ(data.round, 3);  // kept without "round"
    EXPECT_EQ(data.recallStageStatusList[1], RewardStatus::HasGot);
}

TEST_F(RecallMgrTest, ReturnClaimsLowerTheMessageCentresCount) {
    PostList(ListReply({}, 2, 0, {}, {{20001, 701}, {20002, 702}}));
    LoadRecall();
    ASSERT_EQ(recall_->data.hasRecallFriendList.size(), 2u);
    messages_->systemRewardCount = 4;
    // The devserver knows its own player's returned friend (1003, id 9001) only.
    RunOnManager(recall_->GetRecallFriendReward(9001, 1));
    ASSERT_EQ(recall_->data.hasRecallFriendList.size(), 1u);
    EXPECT_EQ(recall_->data.hasRecallFriendList[0].rewardID, 701);
    EXPECT_EQ(messages_->systemRewardCount, 3);
    // 1 of 20: no limit tip (the energy may bring the reward display's own).
    EXPECT_EQ(tips_.Count(RecallMgr::LimitTipKey), 0);
    // A refused claim changes nothing.
    RunOnManager(recall_->GetRecallFriendReward(9001, 0));
    EXPECT_EQ(recall_->data.hasRecallFriendList.size(), 1u);
    EXPECT_EQ(messages_->systemRewardCount, 3);
}

TEST_F(RecallMgrTest, AReturnReplyWithoutItsCountsShowsTheLimitTip) {
    PostList(ListReply({}, 2, 0, {}, {{20001, 701}}));
    LoadRecall();
    api_->HandleForm(RecallMgr::ReturnPath, [](const devserver::GameCall&) {
        return nlohmann::ordered_json{{"ret", 0}};
    });
    RunOnManager(recall_->GetRecallFriendReward(701, 0));
    EXPECT_EQ(tips_.Count(RecallMgr::LimitTipKey), 1);
    EXPECT_TRUE(recall_->data.hasRecallFriendList.empty());
    // An index outside the list (the state was reset meanwhile) takes nothing out.
    recall_->data.hasRecallFriendList.push_back({friendMgr_->GetFriendByUid(20001), 702});
    RunOnManager(recall_->GetRecallFriendReward(702, 5));
    EXPECT_EQ(recall_->data.hasRecallFriendList.size(), 1u);
}

TEST_F(RecallMgrTest, ARecallRewardPushResetsTheStateWhileTheActivityShows) {
    LoadRecall();
    ASSERT_TRUE(recall_->data.IsDataBack);
    recall_->hasCheckDetail = true;
    messages_->systemRewardCount = 1;
    PushDispatch::Dispatch(Json::parse(R"({"msgType":"NewMessage","userMsgType":1})"));
    EXPECT_TRUE(recall_->data.IsDataBack);  // another kind, counted as a system reward
    EXPECT_EQ(messages_->systemRewardCount, 2);
    PushDispatch::Dispatch(Json::parse(R"({"msgType":"NewMessage","userMsgType":104})"));
    EXPECT_FALSE(recall_->data.IsDataBack);
    EXPECT_TRUE(recall_->data.canRecallFriendList.empty());
    EXPECT_TRUE(recall_->hasCheckDetail);  // kept
    EXPECT_EQ(messages_->systemRewardCount, 3);
    EXPECT_TRUE(recall_->IsShowRedPoint());
    // Without the activity the push changes nothing.
    ServeRows({});
    Load();
    RunOnManager(recall_->RequestData());
    ASSERT_TRUE(recall_->data.IsDataBack);
    PushDispatch::Dispatch(Json::parse(R"({"msgType":"NewMessage","userMsgType":104})"));
    EXPECT_TRUE(recall_->data.IsDataBack);
    EXPECT_EQ(messages_->systemRewardCount, 3);
}

TEST_F(RecallMgrTest, ANewDayResetsTheStateUntilTheListIsAskedAgain) {
    LoadRecall();
    recall_->hasCheckDetail = true;
    recall_->data.recallStageStatusList = std::vector<RewardStatus>(3, RewardStatus::HasGot);
    recall_->data.canRecallFriendList.clear();
    recall_->data.hasRecallFriendList.clear();
    ASSERT_FALSE(recall_->IsShowRedPoint());
    Advance(86400);
    EXPECT_FALSE(recall_->data.IsDataBack);
    EXPECT_TRUE(recall_->IsShowRedPoint());
    RunOnManager(recall_->RequestData());
    EXPECT_TRUE(recall_->data.IsDataBack);
}

}  // namespace
}  // namespace game::test
