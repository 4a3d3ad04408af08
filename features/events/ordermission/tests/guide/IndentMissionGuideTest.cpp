// The order missions' first-time guide on registered targets: a dialog on the mask, then
// one over each of the order window's three anchors, in order; never reported.

#include <gtest/gtest.h>

#include "features/events/ordermission/IndentMissionGuide.h"
#include "features/guide/tests/GuideScriptFixture.h"

namespace game::test {
namespace {

using ordermission::IndentMissionGuide;

// Gives the guide the dialogs and targets it refers to before registering it, then creates the
// three anchors its masks point at, so a run needs no real order window.
class IndentMissionGuideTest : public GuideScriptTest {
protected:
    void SetUp() override {
        GuideScriptTest::SetUp();
        UseTables({IndentMissionGuide::IntroDialog, IndentMissionGuide::OrdersDialog, IndentMissionGuide::BoxDialog,
                   IndentMissionGuide::TradeDialog},
                  {GuideTargetID::IndentMissions, GuideTargetID::IndentMissionBox, GuideTargetID::IndentMissionTrade});
        IndentMissionGuide::Register();
        for (GuideTargetID id :
             {GuideTargetID::IndentMissions, GuideTargetID::IndentMissionBox, GuideTargetID::IndentMissionTrade})
            Target(id, false);
    }
};

// Runs the guide until it is idle and checks two logs of the overlay separately: the dialogs
// shown, and the targets masked.
TEST_F(IndentMissionGuideTest, ItShowsTheIntroductionThenTheOrdersTheBoxAndTheTradeButton) {
    mgr_->ActiveGuide(GuideID::IndentMission);
    RunUntil([&] { return Idle(); }, 300);
    EXPECT_EQ(overlay_.dialogs,
              (std::vector<int>{IndentMissionGuide::IntroDialog, IndentMissionGuide::OrdersDialog,
                                IndentMissionGuide::BoxDialog, IndentMissionGuide::TradeDialog}));
    // The mask log also holds None for a mask without a hole, such as the introduction's; dropping
    // those leaves the three anchors in the order they were shown.
    std::vector<GuideTargetID> holes;
    for (GuideTargetID id : overlay_.masks)
        if (id != GuideTargetID::None) holes.push_back(id);
    EXPECT_EQ(holes, (std::vector<GuideTargetID>{GuideTargetID::IndentMissions, GuideTargetID::IndentMissionBox,
                                                 GuideTargetID::IndentMissionTrade}));
    // One more second gives a late report time to arrive, so the count of 0 is not merely taken
    // too early.
    engine().RunFor(1.0);
    EXPECT_EQ(Reports(GuideID::IndentMission), 0);
}

}  // namespace
}  // namespace game::test
