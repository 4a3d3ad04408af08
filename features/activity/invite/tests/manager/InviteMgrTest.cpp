// The invite-friends manager against the devserver: its tables and the info request
// when the record is initialised, the stages (3, 5, 10) at 0, 3, 7 and 12, a single
// stage, CheckStageReward at 4, the island bands, a daily maximum of 0, a new day, the
// "invite" push, a failed info reply, a send reward, and the widgets' service.

#include <gtest/gtest.h>

#include "core/INotices.h"
#include "core/ITexts.h"
#include "features/activity/invite/InviteMgr.h"
#include "features/activity/wheel/tests/WheelFixture.h"
#include "net/PushDispatch.h"

namespace game::test {
namespace {

using activity::InviteMgr;

class RecordingTips final : public ITopTip {
public:
    void ShowTopTip(const std::string& message, float) override { tips.push_back(message); }
    std::vector<std::string> tips;
};

nlohmann::json StageRows(const std::vector<int>& needs) {
    nlohmann::json rows = nlohmann::json::array();
    int stage = 0;
    for (int need : needs)
        rows.push_back({{"rewardStage", ++stage}, {"needNums", need}, {"inviteReward", {{{"type", "money"}, {"num", need}}}}});
    return rows;
}

nlohmann::json BaseRow(int fbLimit, int messageLimit) {
    return nlohmann::json::array({{{"InviteLimit", 20},
                                   {"FBSendInviteLimit", fbLimit},
                                   {"MessageSendInviteLimit", messageLimit},
                                   {"FBSendReward", {{"type", "tili"}, {"num", 5}}},
                                   {"MessageSendReward", {{"type", "tili"}, {"num", 3}}}}});
}

nlohmann::json Info(int fb, int message, int invited, int newInviters) {
    nlohmann::json invites = nlohmann::json::array();
    for (int i = 0; i < newInviters; ++i) invites.push_back({{"Name", "friend" + std::to_string(i)}, {"FbPic", "pic"}});
    return {{"Head", {{"Code", 0}}}, {"SendFbTimes", fb}, {"SendMessageTimes", message}, {"InviteNum", invited},
            {"Invites", invites}};
}

class InviteTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        Services::Remove<ITopTip>();
        ASSERT_TRUE(Services::Provide<ITopTip>(tips_, this));
        invite_ = managers_->AddComponent<InviteMgr>();
    }
    void TearDown() override {
        Services::Remove<ITopTip>();
        InviteMgr::UnregisterKind();
        WheelTest::TearDown();
    }
    void Publish(const std::vector<int>& needs, int fbLimit = 2, int messageLimit = 1) {
        PublishTables({{"InviteReward.bytes",
                        nlohmann::json::array({{{"minIsland", 1}, {"maxIsland", 5}, {"inviteReward", {{{"type", "tili"}, {"num", 10}}}}},
                                               {{"minIsland", 5}, {"maxIsland", 10}, {"inviteReward", {{{"type", "tili"}, {"num", 20}}}}}})},
                       {"InviteStageReward.bytes", StageRows(needs)},
                       {"UserInviteBase.bytes", BaseRow(fbLimit, messageLimit)}});
    }
    void Post(const std::string& kind, const nlohmann::json& replies) {
        ASSERT_EQ(PostDev("/dev/invite/" + kind, replies.dump()), 200);
    }
    // The list with an "inviteNew" row, loaded until the info reply is applied.
    void LoadInvite() {
        ServeRows({{.id = "inviteNew", .location = "2"}});
        Load();
        RunUntil([&] { return invite_->InviteInfoDataBack(); });
        for (int i = 0; i < 30; ++i) engine().RunFrame();
    }
    std::vector<int> InviteCalls() {
        std::vector<int> calls;
        for (const auto& call : nlohmann::json::parse(GetDev("/dev/invite/calls"))) calls.push_back(call.value("cmd", 0));
        return calls;
    }
    int StageAt(int invited) {
        invite_->InvitedNum = invited;
        return invite_->GetCurrentStage();
    }

    std::shared_ptr<RecordingTips> tips_ = std::make_shared<RecordingTips>();
    InviteMgr* invite_ = nullptr;
};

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
    EXPECT_EQ(invite_->LeftRewardTimes(), 2);
    auto record = mgr_->GetActDataByID("inviteNew");
    ASSERT_NE(std::dynamic_pointer_cast<activity::ActDataInvite>(record), nullptr);
    EXPECT_TRUE(record->IsShowAble());
    EXPECT_TRUE(record->IsShowNotice());  // not opened today
    Global::IsHideShareEntry = true;
    EXPECT_FALSE(record->IsShowAble());
    Global::IsHideShareEntry = false;
}

TEST_F(InviteTest, StagesThreeFiveTenAtZeroThreeSevenAndTwelve) {
    Publish({3, 5, 10});
    Post("info", Info(0, 0, 0, 0));
    LoadInvite();
    for (auto [invited, stage] : {std::pair{0, 0}, std::pair{3, 1}, std::pair{7, 2}, std::pair{12, 2}, std::pair{4, 1}}) {
        EXPECT_EQ(StageAt(invited), stage) << invited;
        EXPECT_EQ(invite_->CurrentStage, stage);
    }
    invite_->InvitedNum = 9;
    EXPECT_FALSE(invite_->HasGetAllStageReward());
    invite_->InvitedNum = 10;
    EXPECT_TRUE(invite_->HasGetAllStageReward());
}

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
    auto listener = [&reached](const std::any& arg) { reached.push_back(std::any_cast<bool>(arg)); };
    EventCenter::AddListener("GetInviteStageReward", EventCenter::Listener(listener));
    invite_->CurrentStage = 1;
    invite_->CheckStageReward();
    EXPECT_EQ(invite_->InvitedNum, 5);
    EXPECT_EQ(invite_->CurrentStage, 2);
    invite_->CheckStageReward();
    EXPECT_EQ(invite_->InvitedNum, 6);
    EXPECT_EQ(invite_->CurrentStage, 2);
    EventCenter::RemoveListener("GetInviteStageReward", EventCenter::Listener(listener));
    EXPECT_EQ(reached, std::vector<bool>({true, false}));
}

TEST_F(InviteTest, WithoutStagesNothingIsLeftToReachAndNoIndexIsRead) {
    Post("info", Info(0, 0, 2, 1));
    LoadInvite();  // no tables published: the stage list stays empty
    EXPECT_TRUE(invite_->StageRewards().empty());
    EXPECT_EQ(StageAt(5), 0);
    EXPECT_TRUE(invite_->HasGetAllStageReward());
    invite_->CheckStageReward();
    EXPECT_EQ(invite_->CurrentStage, 0);
    EXPECT_FALSE(mgr_->GetActDataByID("inviteNew")->IsShowNotice() && mgr_->HasCheckDetailToday("inviteNew"));
}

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

TEST_F(InviteTest, ADailyMaximumOfZeroSendsNothingAndShowsNoTip) {
    Publish({3}, 0, 1);
    Post("info", Info(0, 1, 0, 0));
    LoadInvite();
    int called = 0;
    tips_->tips.clear();
    invite_->RequestSendDialogueInviteReward([&] { ++called; });
    EXPECT_TRUE(tips_->tips.empty());
    invite_->RequestSendShareInviteReward([&] { ++called; });  // 1 of 1 sent: the tip
    for (int i = 0; i < 30; ++i) engine().RunFrame();
    EXPECT_EQ(called, 0);
    EXPECT_EQ(InviteCalls(), std::vector<int>({3700401}));
    EXPECT_EQ(tips_->tips, std::vector<std::string>({Services::Get<ITexts>().GetText("invite.InviteFriend.desc1")}));
}

TEST_F(InviteTest, ASendRewardTakesTheServersCountsAndANewDayClearsThem) {
    Publish({3}, 2, 2);
    Post("info", Info(0, 0, 0, 0));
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
    EXPECT_EQ(invite_->LeftRewardTimes(), 1);
    EventCenter::Invoke(EventNames::NewDays);
    EXPECT_EQ(invite_->LeftRewardTimes(), 4);
}

TEST_F(InviteTest, TheInvitePushCountsOneMoreWithoutAsking) {
    Publish({3, 5});
    Post("info", Info(0, 0, 1, 0));
    LoadInvite();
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
    EXPECT_EQ(invites->GetSendInviteReward(ShareWay::ShareLocal), nullptr);
    EXPECT_FALSE(invites->CanShowInviteEntrance(ShareType::FriendInvite));  // no share switches
}

}  // namespace
}  // namespace game::test
