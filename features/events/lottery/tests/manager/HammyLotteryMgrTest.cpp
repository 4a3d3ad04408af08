// The lottery board's manager against the devserver: the info reply's board, the draw's
// outcomes and refusals, the stage groups of three, the big-win broadcasts and the fly
// target.

#include <gtest/gtest.h>

#include "features/events/lottery/tests/LotteryFixture.h"
#include "features/main/NavigationMgr.h"
#include "interface.pb.h"
#include "net/PushDispatch.h"

namespace game::test {
namespace {

using lottery::HammySceneType;

class HammyLotteryMgrTest : public LotteryTest {
protected:
    // Draws once; returns what the callback got (-1: no call).
    int DrawOnce(int multiple = 1, HammySceneType type = HammySceneType::Cake) {
        int answer = -1;
        std::function<void(bool)> callback = [&answer](bool ok) { answer = ok ? 1 : 0; };
        Run(mgr_->RequstLottery(multiple, type, callback), 60 * 60 * 40);
        return answer;
    }
    int Claim(int stage) {
        int answer = -1;
        std::function<void(bool)> callback = [&answer](bool ok) { answer = ok ? 1 : 0; };
        Run(mgr_->RequstStageReward(stage, callback));
        return answer;
    }
    void Broadcast(const std::string& param) {
        PushDispatch::Dispatch(Json::parse(R"({"msgType":"ServerMsg","type":"broadcast","message":{"id":2002,"param":)" +
                                           param + "}}"));
    }
};

TEST_F(HammyLotteryMgrTest, TheInfoReplyBuildsTheBoard) {
    StartParty(LotteryBoard(12, 7, {Draw({3})}, LotteryStages(7, 2), 5));
    const lottery::HammyLotteryData& data = mgr_->Data;
    EXPECT_EQ(mgr_->CakeNum(), 7);
    EXPECT_EQ(data.LotteryTimes, 5);
    ASSERT_EQ(data.HammyGridDataDict.size(), 12u);
    EXPECT_EQ(mgr_->GetFocusIndexById(12), 11);
    // Offers by "sort"; a product id that is not a catalogue number is skipped.
    EXPECT_EQ(data.HammyLotteryPidList, (std::vector<std::int32_t>{9101, 9102}));
    // Seven stages: groups of three, the last alone; stages 1 and 2 claimed: group 0 shows.
    EXPECT_EQ(data.HammyStageRewardGroupDataDict.size(), 3u);
    EXPECT_EQ(data.HammyStageRewardGroupDataDict.at(2).MaxGroupStageLevel, 7);
    EXPECT_EQ(data.CurrentStageLevel, 2);
    EXPECT_EQ(data.ToatalStageLevel, 7);
    EXPECT_EQ(mgr_->CurrentStageGroupId(), 0);
    // Draw count 5 against stage 3's need of 6: nothing to claim, yet cakes mark the entrance.
    EXPECT_FALSE(data.HasRewardClaim());
    EXPECT_TRUE(mgr_->CanShowRedDot());
    EXPECT_EQ(data.GetLotteryConfigItemDataByIndex(5).CostCakeNum, 1);
}

TEST_F(HammyLotteryMgrTest, ADrawRaisesItsResultAndRefusalsFail) {
    StartParty(LotteryBoard(12, 5, {Draw({4, 5, 1}, true), Draw({}), Draw({99})}));
    std::shared_ptr<lottery::HammyLotteryRspData> result;
    EventCenter::AddListener(
        EventNames::HammyPartyLotteryResult,
        [&result](const std::shared_ptr<lottery::HammyLotteryRspData>& r) { result = r; }, this);
    EXPECT_EQ(DrawOnce(), 1);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->RewardGridId, 4);
    EXPECT_TRUE(result->HasBigPrize);
    // Cells 4 and 1 are big (level 3), 5 is not.
    EXPECT_EQ(result->RareList, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(mgr_->Data.LotteryTimes, 1);

    // No steps, then a first step off the board: no stop cell, the draw fails.
    for (const char* name : {"no steps", "a step off the board"}) {
        result.reset();
        EXPECT_EQ(DrawOnce(), 0) << name;
        EXPECT_EQ(result, nullptr) << name;
    }
    // Beyond the cakes (2 left, the multiple draw costs 9): 100040 and its tip.
    EXPECT_EQ(DrawOnce(10), 0);
    EXPECT_TRUE(TipShown("HammyLottery.HammyGoods.NotEngough"));
    EXPECT_EQ(DevState().value("cake", 0), 2);
}

TEST_F(HammyLotteryMgrTest, TheEventEndingOrNoReplyFailsTheDraw) {
    nlohmann::json board = LotteryBoard(12, 5, {Draw({2})});
    board["over"] = true;
    StartParty(board);
    int ended = 0;
    EventCenter::AddListener(EventNames::HammyPartyActIsDone, [&ended] { ++ended; }, this);
    EXPECT_EQ(DrawOnce(), 0);
    EXPECT_EQ(ended, 1);
    api_->Inject("gateway/rpc", devserver::Fault::Drop(), 1);
    EXPECT_EQ(DrawOnce(), 0);
}

TEST_F(HammyLotteryMgrTest, ClaimingTheThirdOfAGroupMovesOnUnlessItWasTheLast) {
    StartParty(LotteryBoard(12, 0, {Draw({1})}, LotteryStages(6, 1), 20));
    std::vector<bool> claims;
    EventCenter::AddListener(
        EventNames::HammyPartyClaimStageReward, [&claims](bool movesOn) { claims.push_back(movesOn); }, this);
    struct Case {
        int stage;
        bool groupDone;
        int groupAfter;
    };
    for (const Case& c : {Case{2, false, 0}, Case{3, true, 1}, Case{4, false, 1}, Case{5, false, 1}, Case{6, false, 2}}) {
        EXPECT_EQ(Claim(c.stage), 1) << c.stage;
        RunUntil([&] { return !claims.empty(); });
        EXPECT_EQ(claims.back(), c.groupDone) << c.stage;
        EXPECT_EQ(mgr_->CurrentStageGroupId(), c.groupAfter) << c.stage;
        claims.clear();
    }
    EXPECT_EQ(mgr_->CurrentStageLevel(), 6);
    EXPECT_EQ(mgr_->GetCurStageRewardGroupData(), nullptr);
}

TEST_F(HammyLotteryMgrTest, AFailedClaimStaysClaimable) {
    StartParty(LotteryBoard(12, 0, {Draw({1})}, LotteryStages(6), 3));
    EXPECT_EQ(Claim(2), 0);  // needs 4 draws
    EXPECT_TRUE(TipShown("HammyLottery.HammyStageReward.NotReachCond"));
    const auto* group = mgr_->GetCurStageRewardGroupData();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->StageRewardItemList[1].HasClaim);
    EXPECT_TRUE(mgr_->Data.HasRewardClaim());  // stage 1 (2 draws) still waits
}

TEST_F(HammyLotteryMgrTest, BroadcastsJoinTheBoardAndTheNewestFifteenStay) {
    ASSERT_EQ(PostDev("/dev/lottery/state", LotteryBoard(12, 0, {Draw({1})}).dump()), 200);
    int heard = 0;
    std::vector<lottery::HammyBoardItemData> lastAdded;
    EventCenter::AddListener(
        EventNames::HammyPartyHanderBroadcast,
        [&](const std::vector<lottery::HammyBoardItemData>& added) {
            ++heard;
            lastAdded = added;
        },
        this);
    // Before any info: dropped.
    Broadcast(R"({"username":"Early","reward":[{"type":"money","num":1}]})");
    EXPECT_EQ(heard, 0);
    StartParty(LotteryBoard(12, 0, {Draw({1})}));
    for (int i = 0; i < 20; ++i)
        Broadcast(R"({"username":"P)" + std::to_string(i) + R"(","reward":[{"type":"money","num":)" + std::to_string(i) + "}]}");
    // The event carries only what the broadcast added, for the marquee to append.
    ASSERT_EQ(lastAdded.size(), 1u);
    EXPECT_EQ(lastAdded[0].UserName, "P19");
    Broadcast(R"({"username":"Nobody","reward":[]})");
    EXPECT_EQ(heard, 21);
    EXPECT_TRUE(lastAdded.empty());
    EXPECT_EQ(mgr_->Data.HammyBoardDataList.size(), 20u);
    mgr_->RefreshNoticeStatus();
    ASSERT_EQ(mgr_->Data.HammyBoardDataList.size(), 15u);
    EXPECT_EQ(mgr_->Data.HammyBoardDataList.front().UserName, "P5");
    EXPECT_EQ(mgr_->Data.HammyBoardDataList.back().UserName, "P19");
}

TEST_F(HammyLotteryMgrTest, TwoLockedPetsAskForOneTipAndTheShutPanelGivesNoTarget) {
    StartParty(LotteryBoard(12, 0, {Draw({1})}));
    pb::CommonRewardData reward;
    for (const char* key : {"pet", "money", "pet"}) {
        pb::CommonRewardItem* item = reward.add_reward();
        item->set_type(key);
        item->set_num(1);
    }
    // The pet feature is locked (no unlock record says otherwise): one tip, for the pet.
    const auto tip = mgr_->FucunlockTipOf(reward);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsPet);
    EXPECT_EQ(tip->PropertyName, "pet");
    EXPECT_EQ(mgr_->FucunlockTipOf(pb::CommonRewardData()), nullptr);
    // No board on show, and the main screen is not on the wheel page.
    EXPECT_EQ(mgr_->GetCurEffectTarget(), nullptr);
}

TEST_F(HammyLotteryMgrTest, JumpTypeOneHundredOpensTheBoardOnlyWhileTheEventRuns) {
    ASSERT_EQ(PostDev("/dev/lottery/state", LotteryBoard(12, 0, {Draw({1})}).dump()), 200);
    // Not listed: the jump tells the event is over and asks nothing.
    Run(JumpInfoHelper::Jump(JumpType::HammyLottery));
    EXPECT_TRUE(TipShown("HammyLottey.ActEnd"));
    EXPECT_EQ(Calls(lottery::HammyLotteryMgr::InfoCommand), 0);
}

}  // namespace
}  // namespace game::test
