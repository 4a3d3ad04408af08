/*
 * Runs the invite manager against replies scripted on the devserver. Publish and Post put the
 * tables and replies in place, and LoadInvite then serves the activity row and runs frames until
 * the info reply is applied. Tests call them in that order, because loading the row sends the
 * requests.
 */
#include "features/activity/invite/tests/manager/InviteFixture.h"

namespace game::test {

InviteTest::InviteTest() = default;

InviteTest::~InviteTest() = default;

void InviteTest::SetUp() {
    WheelTest::SetUp();
    invite_ = managers_->AddComponent<InviteMgr>();
}

void InviteTest::TearDown() {
    WheelTest::TearDown();
}

void InviteTest::Publish(const std::vector<int>& needs, int fbLimit, int messageLimit) {
    PublishTables(
        {{"InviteReward.bytes",
          nlohmann::json::array(
              {{{"minIsland", 1}, {"maxIsland", 5}, {"inviteReward", {{{"type", "tili"}, {"num", 10}}}}},
               {{"minIsland", 5}, {"maxIsland", 10}, {"inviteReward", {{{"type", "tili"}, {"num", 20}}}}}})},
         {"InviteStageReward.bytes", StageRows(needs)},
         {"UserInviteBase.bytes", BaseRow(fbLimit, messageLimit)}});
}

void InviteTest::Post(const std::string& kind, const nlohmann::json& replies) {
    ASSERT_EQ(PostDev("/dev/invite/" + kind, replies.dump()), 200);
}

void InviteTest::LoadInvite() {
    ServeRows({{.id = "inviteNew", .location = "2"}});
    Load();
    RunUntil([&] { return invite_->InviteInfoDataBack(); });
    // The flag above covers the info reply alone. The tables load in routines of their own, so
    // these frames give them time to arrive.
    for (int i = 0; i < 30; ++i) engine().RunFrame();
}

std::vector<int> InviteTest::InviteCalls() { return DevCallCmds("invite"); }

int InviteTest::StageAt(int invited) {
    invite_->InvitedNum = invited;
    return invite_->GetCurrentStage();
}

}  // namespace game::test
