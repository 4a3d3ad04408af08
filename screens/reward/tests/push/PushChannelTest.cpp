// Pushed rewards over the devserver's push channel: frames the server sends reach the
// reward manager through the push client and show when the player is back on the wheel
// page.

#include <gtest/gtest.h>

#include "core/UserData.h"
#include "screens/reward/tests/RewardWindowsFixture.h"
#include "net/WebSocket.h"
#include "net/WebSocketClient.h"
#include "net/tests/push/LivePush.h"
#include "tools/devserver/PushServer.h"
#include "state/Global.h"
#include "state/tests/GlobalSession.h"

namespace game::test {
namespace {

class PushChannelTest : public RewardWindowsTest {
protected:
    void SetUp() override {
        RewardWindowsTest::SetUp();
        AnswerSessionFromGlobal();
        push_.Open(engine(), *Global::userData);
        RunUntil([&] { return push_.LoggedIn(); });
    }
    void TearDown() override {
        push_.Close(engine());
        RewardWindowsTest::TearDown();
    }

    LivePush push_;
};

TEST_F(PushChannelTest, AWheelCardFrameOfThreeCoinEntriesOnTheBuildPageShowsOneSumBackOnTheWheelPage) {
    navigation_.page = NavigationPageIndex::Build;
    ASSERT_EQ(push_.server().Send(R"({"msgType": "wheelCard", "data": {"reward": [
        {"type": "money", "num": 300}, {"type": "money", "num": 200}, {"type": "money", "num": 500}]}})"),
              1u);
    RunUntil([&] { return rewards_->QueuedPushRewardCount() == 1; });
    engine().RunFrames(10);
    EXPECT_EQ(PushWindow(), nullptr);

    navigation_.page = NavigationPageIndex::Wheel;
    RunUntil([&] { return PushWindow() != nullptr; });
    EXPECT_EQ(ShownItems(), std::vector<std::string>{"money=1K"});
    engine().RunFrames(10);
    EXPECT_EQ(manager_->OpenWindows().size(), 1u) << "one push window";
}

}  // namespace
}  // namespace game::test
