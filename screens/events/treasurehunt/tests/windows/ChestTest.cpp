// The score bar's automatic stage claim through the window manager: the chest window
// opens with the stage's reward and its look, and once it has closed the bar moves on and
// the main view announces the bet the stage opened.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "screens/events/treasurehunt/UITreasureProgress.h"
#include "screens/events/treasurehunt/tests/TreasureHuntWindowsFixture.h"
#include "screens/reward/UILuckyBox.h"

namespace game::test {
namespace {

using namespace treasurehunt;

class ChestTest : public TreasureHuntWindowsTest {};

TEST_F(ChestTest, TheStageClaimOpensTheChestWindowAndThenAnnouncesTheNewBet) {
    // Stage 1 (100 points) opens bet 2.
    StartHunt(LunaEvent(DefaultLunaStages(), {3}, 50));
    UITreasureHuntMainView* view = OpenView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->BetTips(), nullptr);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UILuckyBox)) << "no claim below the stage's score";

    ASSERT_EQ(PostDev("/dev/luna/state", LunaEvent(DefaultLunaStages(), {3}, 120).dump()),
              200);
    Data().SetScore(120);
    RunUntil([&] { return ui_->IsWinShowing(WinID::UILuckyBox); }, 60 * 10);
    auto* chest = ui_->GetWinInstance<UILuckyBox>(WinID::UILuckyBox);
    ASSERT_NE(chest, nullptr);
    ASSERT_EQ(Calls(hunt_->StageRewardCommand).size(), 1u);
    EXPECT_EQ(Calls(hunt_->StageRewardCommand)[0]["levelID"], 1);
    // The stage's reward is the chest's content.
    ASSERT_EQ(chest->CommonRewards().size(), 1u);
    EXPECT_EQ(chest->CommonRewards()[0]->PropertyKey(), "money");
    EXPECT_EQ(chest->CommonRewards()[0]->Num(), 1000);
    EXPECT_EQ(Data().CurrentStageLevel, 1);
    EXPECT_FALSE(view->BetTips()->Go()->activeSelf()) << "the toast waits for the chest";

    // The chest closes: the bar moves to stage 2 and the view announces bet 2.
    chest->CloseWithoutParam();
    RunUntil([&] { return view->BetTips()->Go()->activeSelf(); }, 60 * 10);
    EXPECT_EQ(view->BetTips()->TipsText()->text(), "bet 2 open");
    EXPECT_EQ(Data().MaxOpenBet(), 2);
    engine().RunFor(1);
    EXPECT_EQ(view->Progress()->ProgressText(), "20/150");
    EXPECT_EQ(Calls(hunt_->StageRewardCommand).size(), 1u) << "stage 2 is not reached";
}

}  // namespace
}  // namespace game::test
