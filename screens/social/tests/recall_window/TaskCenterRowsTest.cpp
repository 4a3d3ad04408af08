// The task centre's recall page against the devserver: the rows, the no-friend texts,
// the recall button, recalled batches leaving the list, stage boxes and the tab's red
// point.

#include <gtest/gtest.h>

#include "screens/social/tests/recall_window/TaskCenterFixture.h"

namespace game::test {
namespace {

TEST_F(TaskCenterTest, RowsReturnedFriendsFirstThenTheRecallableTicked) {
    // Two recallable friends and one returned friend with reward 501 make three rows: index 0 is
    // the claim, indexes 1 and 2 are 20001 and 20002 in reply order.
    OpenWith(ListReply({20001, 20002}, 7, 0, {1, 0, 0}, {{20003, 501}}));
    TaskCenterContentRecall& page = *Page();
    ASSERT_EQ(page.List()->ItemCount(), 3);
    const auto shown = page.List()->shownItems();
    ASSERT_EQ(shown.size(), 3u);
    auto* claim = shown.at(0).gameObject->GetComponent<RecallFriendRewardItem>();
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->data().rewardID, 501);
    auto* second = shown.at(2).gameObject->GetComponent<RecallFriendItem>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->friendData()->Uid(), 20002);
    // The row previews every entry of the reward a recalled friend brings.
    ASSERT_NE(recall_->data.recallSuccessReward, nullptr);
    const engine::Transform* rewards = second->transform().Find("Rewards");
    ASSERT_NE(rewards, nullptr);
    int previews = 0;
    // Only active children count, each adding 1, so a hidden child under Rewards does not raise
    // the number of previews.
    for (int i = 0; i < rewards->childCount(); ++i) previews += rewards->GetChild(i)->gameObject().activeSelf();
    EXPECT_EQ(previews, recall_->data.recallSuccessReward->RewardCount());
    EXPECT_TRUE(page.SelectAll()->IsSelectAll());
    EXPECT_TRUE(second->Tick()->IsSelect());
    EXPECT_FALSE(page.NoFriendTips()->activeSelf());
    // The claim button claims that friend's reward (unknown to the devserver: refused).
    claim->OnClickClaim();
    Drain();
    ASSERT_EQ(Calls(RecallMgr::ReturnPath).size(), 1u);
    EXPECT_EQ(Calls(RecallMgr::ReturnPath)[0].value("id", ""), "501");
}

TEST_F(TaskCenterTest, WithoutRowsTheNoticeSaysWhetherEverybodyWasRecalledToday) {
    // The flag travels in the list reply: 0 must give the no-friends text, 1 the already-recalled
    // text. Both rounds have empty lists, so only the flag can change the notice.
    for (int isCall : {0, 1}) {
        SCOPED_TRACE(isCall);
        OpenWith(ListReply({}, 0, 0, {}, {}, isCall));
        EXPECT_TRUE(Page()->NoFriendTips()->activeSelf());
        auto* text = Page()->NoFriendTips()->transform().Find("Text")->gameObject().GetComponent<engine::ui::Text>();
        EXPECT_EQ(text->text(),
                  isCall ? TaskCenterContentRecall::HasRecalledKey : TaskCenterContentRecall::NoFriendsKey);
        Close();
        // The window object is kept for the next round, so the data is cleared to make the second
        // reply count instead of the first.
        recall_->ResetData();
    }
}

TEST_F(TaskCenterTest, TheRecallButtonSendsTheTickedFriendsAndTheirBatchLeavesTheList) {
    OpenWith(ListReply({20012, 20112}, 7, 0, {1, 0, 0}));
    TaskCenterContentRecall& page = *Page();
    // Only B ticked.
    page.SelectAll()->SetSelect(false);
    // With every tick cleared, flipping index 1 ticks 20112 alone; there is no claim row here to
    // shift the indexes.
    page.SelectAll()->OnSubToggleChange(1);
    page.OnClickRecall();
    Drain();
    const auto calls = Calls(RecallMgr::RecallPath);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].value("fuid", ""), "20112");
    // One friend of two is ticked, so the request must not be marked as sent to all.
    EXPECT_EQ(calls[0].value("isSendAll", ""), "0");
    ASSERT_EQ(recall_->data.canRecallFriendList.size(), 1u);
    EXPECT_EQ(recall_->data.canRecallFriendList[0]->Uid(), 20012);  // A stays
    EXPECT_EQ(page.List()->ItemCount(), 1);
    // No tick: a tip, nothing sent.
    page.SelectAll()->SetSelect(false);
    page.OnClickRecall();
    EXPECT_EQ(tips_.messages().back(), TaskCenterContentRecall::NoSelectKey);
    // The count is still 1 from the first recall, which shows that the press without a tick sent
    // nothing.
    EXPECT_EQ(quiet_->sent.size(), 1u);
}

TEST_F(TaskCenterTest, StageBoxes) {
    // Seven recalled friends pass stage 5 but not 10 or 20, so only box 0 can be claimed.
    OpenWith(ListReply(Range(20001, 3), 7, 0, {1, 0, 0}));
    TaskCenterContentRecall& page = *Page();
    page.OnStageBoxClick(0);  // claimable
    Drain();
    ASSERT_EQ(Calls(RecallMgr::StagePath).size(), 1u);
    // Once the reply is in, the box trades its claimable effect for the claimed mark.
    EXPECT_TRUE(page.Boxes()[0].hasGet->activeSelf());
    EXPECT_FALSE(page.Boxes()[0].canGetEffect->activeSelf());
    page.OnStageBoxClick(1);  // not reached: its reward bubble, no claim
    // The ladder has boxes 0 to 2, so index 3 must be ignored without reading past the end.
    page.OnStageBoxClick(3);  // outside
    Drain();
    EXPECT_EQ(Calls(RecallMgr::StagePath).size(), 1u);
    // Clearing the flag stands for a config that has not arrived; the click then answers with a
    // tip, even on a box that exists.
    recall_->data.IsConfigBack = false;
    page.OnStageBoxClick(0);
    EXPECT_EQ(tips_.messages().back(), TaskCenterContentRecall::ConfigFailKey);
}

TEST_F(TaskCenterTest, TheTabsRedPointFollowsTheRecallRedPoint) {
    // The three recallable friends stay in the list throughout, so the point going dark after the
    // claim shows that it follows the waiting stage and not the friends.
    OpenWith(ListReply(Range(20001, 3), 7, 0, {1, 0, 0}));
    const UITaskCenter::TabInfo* tab = window_->Tab("callBack");
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->redPointGO, nullptr);
    EXPECT_TRUE(tab->redPointGO->activeSelf());  // stage 1 waits
    Page()->OnStageBoxClick(0);
    Drain();
    EXPECT_FALSE(recall_->IsShowRedPoint());
    EXPECT_FALSE(tab->redPointGO->activeSelf());
}

}  // namespace
}  // namespace game::test
