// The boss raid's first-time guide against the raid on the devserver: started at the raid's
// entry, it waits while the main overlay is hidden, shows its lines and fingers once it
// shows, is reported after the summon and open taps, before the battle, and ends on the
// cannon in the battle.

#include <gtest/gtest.h>

#include <vector>

#include "engine/Input.h"
#include "features/events/bossraid/DungeonNewGuide.h"
#include "screens/events/bossraid/tests/guide/RaidGuideFixture.h"
#include "state/GameStateMgr.h"

namespace game::test {
namespace {

using dungeon::DungeonNewGuide;

class DungeonNewGuideTest : public RaidGuideTest {
protected:
    void SetUp() override {
        RaidGuideTest::SetUp();
        UseTables({DungeonNewGuide::IntroDialog, DungeonNewGuide::SummonDialog, DungeonNewGuide::CannonDialog},
                  {GuideTargetID::Wheel, GuideTargetID::DungeonClickSummon, GuideTargetID::DungeonClickOpenBtn,
                   GuideTargetID::DungeonCannon});
        DungeonNewGuide::Register();
    }
    static void ExtraVisible(bool value) {
        GameStateMgr::Instance()->UIExtraVisible().SetValue(value, GameStateChannel::Popup);
    }
};

TEST_F(DungeonNewGuideTest, WaitsForTheRaidWindowAndIsReportedBeforeTheBattle) {
    ExtraVisible(false);
    Enter();
    RunUntil([&] { return Runs(GuideID::Dungeon); });
    RunFrames(30);
    EXPECT_TRUE(overlay_.dialogs.empty()) << "nothing while the raid's window is hidden";
    EXPECT_TRUE(overlay_.fingers.empty());

    ExtraVisible(true);
    RunUntil([&] { return overlay_.Pointed(GuideTargetID::DungeonClickSummon); });
    EXPECT_EQ(overlay_.dialogs, (std::vector<int>{DungeonNewGuide::IntroDialog, DungeonNewGuide::SummonDialog}));
    ASSERT_NE(dungeon::UIDungeonMain::Instance(), nullptr);
    // The summon confirmation registers its open button (a stand-in here).
    engine::GameObject* open = Target(GuideTargetID::DungeonClickOpenBtn);
    Tap(dungeon::UIDungeonMain::Instance()->summonButton.get());
    RunUntil([&] { return overlay_.Pointed(GuideTargetID::DungeonClickOpenBtn); });
    EXPECT_EQ(Reports(GuideID::Dungeon), 0);
    Tap(open);
    RunUntil([&] { return Reports(GuideID::Dungeon) == 1; });
    RunFrames(30);
    EXPECT_TRUE(Runs(GuideID::Dungeon)) << "the battle steps wait for the battle";
    EXPECT_FALSE(overlay_.Pointed(GuideTargetID::DungeonCannon));

    Summon();
    RunUntil([&] { return overlay_.Pointed(GuideTargetID::DungeonCannon); });
    EXPECT_EQ(Said(DungeonNewGuide::CannonDialog), 1);
    const GuideTarget* cannon = guide_->GetTarget(GuideTargetID::DungeonCannon);
    ASSERT_TRUE(cannon && cannon->transform);
    EXPECT_EQ(&cannon->transform->gameObject(), View()->cannon.get());
    engine::Input::InjectPointerDown({540, 300});
    RunFrames(1);
    engine::Input::InjectPointerUp({540, 300});
    RunUntil([&] { return Idle(); });
    engine().RunFor(1.0);
    EXPECT_EQ(Reports(GuideID::Dungeon), 1);
}

}  // namespace
}  // namespace game::test
