// The invite-friends manager against the devserver: its tables and the info request
// when the record is initialised, the stages (3, 5, 10) at 0, 3, 7 and 12, a single
// stage, CheckStageReward at 4 and the island bands (the sends, the push and the
// widgets: InviteSendsTest.cpp).

#include <gtest/gtest.h>

#include "features/activity/invite/tests/manager/InviteFixture.h"

namespace game::test {
namespace {

// The info reply stands for one dialogue send, no message send, four friends invited and two of
// them new.
TEST_F(InviteTest, TheRecordLoadsTheTablesAndTheInvitationState) {
    Publish({3, 5, 10});
    Post("info", Info(1, 0, 4, 2));
    LoadInvite();
    EXPECT_EQ(InviteCalls(), std::vector<int>({3700401}));
    EXPECT_EQ(invite_->StageRewards().size(), 3u);
    EXPECT_EQ(invite_->InviteRewards().size(), 2u);
    EXPECT_EQ(invite_->InviteRewardLimit, 20);
    EXPECT_EQ(invite_->SendFbTimes(), 1);
    EXPECT_EQ(invite_->InvitedNum, 4);
    EXPECT_EQ(invite_->NewInvitedNum, 2);
    ASSERT_EQ(invite_->NewInviters().size(), 2u);
    EXPECT_EQ(invite_->NewInviters()[1].name, "friend1");
    EXPECT_TRUE(invite_->CanGetInviteReward());
    // The default limits of 2 and 1 less the one send leave 2.
    EXPECT_EQ(invite_->LeftRewardTimes(), 2);
    auto record = mgr_->GetActDataByID("inviteNew");
    ASSERT_NE(std::dynamic_pointer_cast<activity::ActDataInvite>(record), nullptr);
    EXPECT_TRUE(record->IsShowAble());
    EXPECT_TRUE(record->IsShowNotice());  // not opened today
    // The flag is global and must be put back for later tests. EXPECT lets the test run on to the
    // reset after a failure, which ASSERT would not.
    Global::IsHideShareEntry = true;
    EXPECT_FALSE(record->IsShowAble());
    Global::IsHideShareEntry = false;
}

TEST_F(InviteTest, StagesThreeFiveTenAtZeroThreeSevenAndTwelve) {
    Publish({3, 5, 10});
    Post("info", Info(0, 0, 0, 0));
    LoadInvite();
    // The step from 12 back to 4 shows that the stage is worked out afresh from the count and can
    // go down.
    for (auto [invited, stage] : {std::pair{0, 0}, std::pair{3, 1}, std::pair{7, 2}, std::pair{12, 2}, std::pair{4, 1}}) {
        EXPECT_EQ(StageAt(invited), stage) << invited;
        EXPECT_EQ(invite_->CurrentStage, stage);
    }
    invite_->InvitedNum = 9;
    EXPECT_FALSE(invite_->HasGetAllStageReward());
    invite_->InvitedNum = 10;
    EXPECT_TRUE(invite_->HasGetAllStageReward());
}

// With one row there is no next stage to move to, so even 4, which meets the threshold, stays at
// 0.
TEST_F(InviteTest, ASingleStageIsAlwaysStageZero) {
    Publish({4});
    Post("info", Info(0, 0, 0, 0));
    LoadInvite();
    for (int invited : {0, 4, 9}) EXPECT_EQ(StageAt(invited), 0) << invited;
}

TEST_F(InviteTest, CheckStageRewardAtFourReachesTheNextStageOnce) {
    Publish({3, 5, 10});
    Post("info", Info(0, 0, 4, 0));
    LoadInvite();
    std::vector<bool> reached;
    const EventCenter::TypedListener<bool> listener([&reached](bool reachedNext) { reached.push_back(reachedNext); });
    EventCenter::AddListener(EventNames::CheckInviteStageReward, listener, this);
    // Set by hand, since loading fills InvitedNum but does not work out the stage.
    invite_->CurrentStage = 1;
    invite_->CheckStageReward();
    EXPECT_EQ(invite_->InvitedNum, 5);
    EXPECT_EQ(invite_->CurrentStage, 2);
    invite_->CheckStageReward();
    EXPECT_EQ(invite_->InvitedNum, 6);
    EXPECT_EQ(invite_->CurrentStage, 2);
    // The listener writes to a local vector, so it is removed before that goes out of scope.
    EventCenter::RemoveListener(EventNames::CheckInviteStageReward, listener);
    // The second call reaches nothing, as 6 is below 10, yet still sends its event with false.
    EXPECT_EQ(reached, std::vector<bool>({true, false}));
}

TEST_F(InviteTest, WithoutStagesNothingIsLeftToReachAndNoIndexIsRead) {
    Post("info", Info(0, 0, 2, 1));
    LoadInvite();  // no tables published: the stage list stays empty
    EXPECT_TRUE(invite_->StageRewards().empty());
    EXPECT_EQ(StageAt(5), 0);
    EXPECT_TRUE(invite_->HasGetAllStageReward());
    // Index 0 lies outside an empty list, so the stage must not move.
    invite_->CheckStageReward();
    EXPECT_EQ(invite_->CurrentStage, 0);
    // With no stage left, the one new inviter cannot raise the notice; only not having opened the
    // activity today can.
    EXPECT_FALSE(mgr_->GetActDataByID("inviteNew")->IsShowNotice() && mgr_->HasCheckDetailToday("inviteNew"));
}

// Island 7 lies in the band from 5 to 10, which pays 20. Island 12 is past both bands and gets an
// empty reward that can still be read.
TEST_F(InviteTest, IslandBandsGiveTheirRewardAndNoneOutsideThem) {
    Publish({3});
    Post("info", Info(0, 0, 0, 0));
    LoadInvite();
    island_->islandId = 7;
    auto reward = invite_->GetCurrentInviteReward();
    ASSERT_EQ(reward->RewardCount(), 1);
    EXPECT_EQ(reward->GetRewardNumByType("tili"), 20);
    island_->islandId = 12;
    EXPECT_EQ(invite_->GetCurrentInviteReward()->RewardCount(), 0);
}

}  // namespace
}  // namespace game::test
