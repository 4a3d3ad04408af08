// When the puzzle's guide is due: the pieces acquired ("totalNum" of the list) and the
// wheel page gate the check "pic/checkGuide/", sent on a pushed reward, one at a time,
// and never again once the server has said yes.

#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "enum.pb.h"
#include "features/events/puzzle/PuzzleGuideData.h"
#include "features/events/puzzle/tests/PuzzleFixture.h"
#include "features/guide/GuideRegistry.h"
#include "features/slot/tests/WheelOrBuildPage.h"

namespace game::test {
namespace {

using puzzle::PuzzleGuideData;

// Counts the guides asked for. It stands outside the fixture because the registered factory
// captures nothing, and SetUp resets it for each test.
int s_built = 0;

class PuzzleGuideDataTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        // The page is the test's own, so a test can move on and off the wheel page by setting a
        // flag.
        Services::Provide<INavigation>(page_, this);
        s_built = 0;
        GuideRegistry::Register(GuideID::Puzzle, [](const std::vector<std::any>&) -> std::shared_ptr<GuideBase> {
            // The factory counts the request and returns no guide, so an activation is seen
            // without any guide steps running.
            ++s_built;
            return nullptr;
        });
    }
    // The puzzle with `totalNum` pieces acquired (none: not in the list), the guide due.
    void Start(std::optional<int> totalNum) {
        nlohmann::json state = PuzzleState(std::vector<int>(9, 1));
        // Without a value the field is left out of the state altogether, which is not the same as
        // a count of 0.
        if (totalNum) state["totalNum"] = *totalNum;
        state["picGuide"] = 1;
        StartPuzzle(state);
    }
    static void PushedReward() { EventCenter::Invoke(EventNames::OnGainPushReward, std::shared_ptr<PushRewardShowParam>()); }
    PuzzleGuideData& Guide() { return *PuzzleGuideData::Instance(); }
    int Checks() { return Calls("pic/checkGuide/"); }
    void Settle() {
        // Waits for a check in flight to be answered, then runs ten more frames so that a late
        // second check or activation would still be noticed.
        RunUntil([&] { return !Guide().IsRequesting(); });
        for (int i = 0; i < 10; ++i) engine().RunFrame();
    }

    WheelOrBuildPage page_;
};

TEST_F(PuzzleGuideDataTest, TwoPiecesSendNoCheck) {
    Start(2);
    EXPECT_EQ(Guide().AcquireNum(), 2);
    PushedReward();
    // Two pieces are one short: the same push with three sends the check in the next test.
    Settle();
    EXPECT_EQ(Checks(), 0);
    EXPECT_EQ(s_built, 0);
}

TEST_F(PuzzleGuideDataTest, ThreePiecesOnTheWheelPageCheckOnceOnTheNextPushedRewardAndActivateTheGuide) {
    Start(3);
    page_.onWheel = false;
    PushedReward();
    Settle();
    EXPECT_EQ(Checks(), 0) << "not on the wheel page";

    page_.onWheel = true;
    // Coming back to the wheel page must not make up for the reward pushed while away; it takes a
    // new push.
    Settle();
    EXPECT_EQ(Checks(), 0) << "only a pushed reward checks";
    PushedReward();
    // The request is under way as soon as the event returns, so the push that follows really meets
    // one in flight.
    EXPECT_TRUE(Guide().IsRequesting());
    PushedReward();  // in flight: no second check
    Settle();
    EXPECT_EQ(Checks(), 1);
    EXPECT_TRUE(Guide().GuideTriggered());
    EXPECT_EQ(s_built, 1);

    PushedReward();
    Settle();
    EXPECT_EQ(Checks(), 1) << "none after the activation";
    EXPECT_EQ(s_built, 1);
}

TEST_F(PuzzleGuideDataTest, AnAnswerNotDueChecksAgainOnTheNextPushedReward) {
    Start(5);
    ASSERT_EQ(PostDev("/dev/pic/state", [&] {
        nlohmann::json state = DevState();
        // Only the server's answer is changed, so the client's own conditions still hold and each
        // push gets as far as asking.
        state["picGuide"] = 0;
        return state.dump();
    }()), 200);
    PushedReward();
    Settle();
    EXPECT_EQ(Checks(), 1);
    EXPECT_FALSE(Guide().GuideTriggered());
    PushedReward();
    Settle();
    // A "not due" answer is not remembered: the second push sends a second check.
    EXPECT_EQ(Checks(), 2);
    EXPECT_EQ(s_built, 0);
}

TEST_F(PuzzleGuideDataTest, AListWithoutTotalNumNeverChecks) {
    Start(std::nullopt);
    EXPECT_EQ(Guide().AcquireNum(), PuzzleGuideData::UnknownNum);
    // Several pushes show that an unknown count does not turn into a known one by counting
    // rewards.
    for (int i = 0; i < 3; ++i) PushedReward();
    Settle();
    EXPECT_EQ(Checks(), 0);
}

TEST_F(PuzzleGuideDataTest, ALogoutForgetsTheAnswer) {
    Start(3);
    PushedReward();
    Settle();
    ASSERT_TRUE(Guide().GuideTriggered());
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    // Has to come before the next call of Guide(), which makes a new instance when there is none.
    EXPECT_FALSE(PuzzleGuideData::HasInstance());
    EXPECT_FALSE(Guide().GuideTriggered());
    EXPECT_EQ(Guide().AcquireNum(), PuzzleGuideData::UnknownNum) << "until the next list";
}

}  // namespace
}  // namespace game::test
