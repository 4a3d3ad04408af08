// The invite-friends manager against the devserver: a daily maximum of 0, a send reward
// and a new day, the "invite" push, a failed info reply, and the widgets' service.

#include <gtest/gtest.h>

#include "core/tests/TestTexts.h"
#include "features/activity/invite/tests/manager/InviteFixture.h"

namespace game::test {
namespace {

// Drives the invite manager through whole exchanges: a test publishes the daily maxima, queues the
// devserver's replies, loads the manager, then sends requests or events and reads the counters
// back. The order matters, since LoadInvite already uses up the first queued info reply. Here a
// dialogue maximum of 0 ends the request silently, while a share already at 1 of 1 raises the tip;
// neither calls back nor reaches the server, so the load's 3700401 stays the sole call.
TEST_F(InviteTest, ADailyMaximumOfZeroSendsNothingAndShowsNoTip) {
    SetText("invite.InviteFriend.desc1", "No more invites today");
    Publish({3}, 0, 1);
    Post("info", Info(0, 1, 0, 0));
    LoadInvite();
    int called = 0;
    tips_.clear();
    invite_->RequestSendDialogueInviteReward([&] { ++called; });
    EXPECT_TRUE(tips_.messages().empty());
    invite_->RequestSendShareInviteReward([&] { ++called; });  // 1 of 1 sent: the tip
    for (int i = 0; i < 30; ++i) engine().RunFrame();
    EXPECT_EQ(called, 0);
    EXPECT_EQ(InviteCalls(), std::vector<int>({3700401}));
    EXPECT_EQ(tips_.messages(), std::vector<std::string>({"No more invites today"}));
}

TEST_F(InviteTest, ASendRewardTakesTheServersCountsAndANewDayClearsThem) {
    Publish({3}, 2, 2);
    Post("info", Info(0, 0, 0, 0));
    // Replies are taken in order: the first carries the totals 1 and 2, the second is refused with
    // Code 3 and holds a 9 that must not reach the counters.
    Post("send", nlohmann::json::array({{{"Head", {{"Code", 0}}}, {"SendFBTimes", 1}, {"SendMessageTimes", 2}},
                                        {{"Head", {{"Code", 3}}}, {"SendFBTimes", 9}}}));
    LoadInvite();
    int called = 0;
    invite_->RequestSendDialogueInviteReward([&] { ++called; });
    RunUntil([&] { return called == 1; });
    EXPECT_EQ(invite_->SendFbTimes(), 1);
    EXPECT_EQ(invite_->SendMessagerTimes(), 2);
    invite_->RequestSendDialogueInviteReward([&] { ++called; });  // refused: the counts stay
    RunUntil([&] { return called == 2; });
    EXPECT_EQ(invite_->SendFbTimes(), 1);
    // What is left is both maxima less what went out: 2 + 2 - 1 - 2 = 1, and 4 again once the new
    // day clears the counts.
    EXPECT_EQ(invite_->LeftRewardTimes(), 1);
    EventCenter::Invoke(EventNames::NewDays);
    EXPECT_EQ(invite_->LeftRewardTimes(), 4);
}

TEST_F(InviteTest, TheInvitePushCountsOneMoreWithoutAsking) {
    Publish({3, 5});
    Post("info", Info(0, 0, 1, 0));
    LoadInvite();
    // Emptied after the load, so the notice found below comes from the push.
    log_.clear();
    ASSERT_TRUE(PushDispatch::HasHandler("invite"));
    PushDispatch::Dispatch(Json{{"msgType", "invite"}});
    EXPECT_EQ(invite_->NewInvitedNum, 1);
    EXPECT_NE(std::find(log_.begin(), log_.end(), "notice:inviteNew"), log_.end());
    EXPECT_EQ(InviteCalls(), std::vector<int>({3700401}));
}

TEST_F(InviteTest, AFailedInfoReplyKeepsTheCountersAndEndsTheWait) {
    Publish({3});
    Post("info", nlohmann::json::array({Info(1, 1, 3, 1), {{"Head", {{"Code", 2}}}}}));
    LoadInvite();
    // Lowered by hand so that the wait below ends on the second reply, whose Code 2 must still
    // raise the flag.
    invite_->SetInviteInfoDataBack(false);
    invite_->StartRoutine(invite_->RequestInviteData());
    RunUntil([&] { return invite_->InviteInfoDataBack(); });
    EXPECT_EQ(invite_->SendFbTimes(), 1);
    EXPECT_EQ(invite_->InvitedNum, 3);
    EXPECT_EQ(invite_->NewInvitedNum, 1);
    EXPECT_TRUE(invite_->NewInviters().empty());  // emptied when the request went out
}

TEST_F(InviteTest, TheWidgetsServiceAnswersFromTheManager) {
    Publish({3}, 2, 1);
    Post("info", Info(1, 0, 0, 0));
    LoadInvite();
    auto invites = InviteMgr::MakeInvites();
    EXPECT_EQ(invites->DialogueSendCount(), 1);
    EXPECT_EQ(invites->DialogueSendMax(), 2);
    EXPECT_EQ(invites->MessengerSendMax(), 1);
    ASSERT_NE(invites->GetSendInviteReward(ShareWay::Dialogue), nullptr);
    EXPECT_EQ(invites->GetSendInviteReward(ShareWay::Dialogue)->GetRewardNumByType("tili"), 5);
    // A way without a send reward gives null, so a caller has to check before reading amounts.
    EXPECT_EQ(invites->GetSendInviteReward(ShareWay::ShareLocal), nullptr);
    EXPECT_FALSE(invites->CanShowInviteEntrance(ShareType::FriendInvite));  // no share switches
}

}  // namespace
}  // namespace game::test
