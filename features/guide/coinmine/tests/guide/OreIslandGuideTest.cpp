// The coin mine's guide on the virtual clock against registered targets and a camera that
// goes where it is told: the way in from either page, the mine's three buttons, the end on
// a failed mine list, and the unlock flow's event on every exit without a report.

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/guide/coinmine/OreIslandGuide.h"
#include "features/guide/tests/GuideScriptFixture.h"
#include "state/tests/IdleCamera.h"

namespace game::test {
namespace {

class OreIslandGuideTest : public GuideScriptTest {
protected:
    void SetUp() override {
        GuideScriptTest::SetUp();
        UseTables({}, {GuideTargetID::NaviBuild, GuideTargetID::SavingPot, GuideTargetID::MapGoldClaimBtnn,
                       GuideTargetID::MapGoldUpgradeLevelBtn, GuideTargetID::MapGoldUpgradeEnsureBtn});
        OreIslandGuide::Register();
        camera_ = engine::GameObject::Create("Camera")->AddComponent<IdleCamera>();
        savedCamera_ = Global::Camera();
        Global::set_Camera(camera_);
        EventCenter::AddListener(EventNames::FucUnlockGuideComplete, [this] { ++unlockCompletes_; }, this);
    }
    void TearDown() override {
        EventCenter::RemoveListenersOf(this);
        Global::set_Camera(savedCamera_);
        engine::Destroy(&camera_->gameObject());
        GuideScriptTest::TearDown();
    }
    IdleCamera* camera_ = nullptr;
    GameCamera* savedCamera_ = nullptr;
    int unlockCompletes_ = 0;
};

TEST_F(OreIslandGuideTest, FromTheWheelPageItLeadsToTheBuildTabTheMineAndItsThreeButtons) {
    Targets({GuideTargetID::NaviBuild, GuideTargetID::SavingPot});
    mgr_->ActiveGuide(GuideID::OreIsland);
    Click(GuideTargetID::NaviBuild);
    Click(GuideTargetID::SavingPot);
    // It waits for the camera at the mine and for the mine's window to register its buttons.
    engine().RunFor(2.0);
    EXPECT_FALSE(overlay_.Pointed(GuideTargetID::MapGoldClaimBtnn));
    camera_->status = CameraStatus::SavingPot;
    Targets({GuideTargetID::MapGoldClaimBtnn});
    Click(GuideTargetID::MapGoldClaimBtnn);
    engine().RunFor(1.0);
    Targets({GuideTargetID::MapGoldUpgradeLevelBtn, GuideTargetID::MapGoldUpgradeEnsureBtn});
    Click(GuideTargetID::MapGoldUpgradeLevelBtn);
    Click(GuideTargetID::MapGoldUpgradeEnsureBtn);
    RunUntil([&] { return Idle(); }, 10);
    EXPECT_EQ(overlay_.fingers,
              (std::vector<GuideTargetID>{GuideTargetID::NaviBuild, GuideTargetID::SavingPot, GuideTargetID::MapGoldClaimBtnn,
                                          GuideTargetID::MapGoldUpgradeLevelBtn, GuideTargetID::MapGoldUpgradeEnsureBtn}));
    EXPECT_EQ(unlockCompletes_, 1);
    engine().RunFor(1.0);
    EXPECT_EQ(Reports(GuideID::OreIsland), 0) << "it may run again";
}

TEST_F(OreIslandGuideTest, OnTheBuildPageItGoesStraightToTheMine) {
    pages_.onWheel = false;
    pages_.onBuild = true;
    Targets({GuideTargetID::NaviBuild, GuideTargetID::SavingPot});
    mgr_->ActiveGuide(GuideID::OreIsland);
    Click(GuideTargetID::SavingPot);
    EXPECT_EQ(overlay_.fingers, std::vector<GuideTargetID>{GuideTargetID::SavingPot});
}

TEST_F(OreIslandGuideTest, AFailedMineListEndsTheGuideButOtherFailuresDoNot) {
    Targets({GuideTargetID::NaviBuild, GuideTargetID::SavingPot});
    mgr_->ActiveGuide(GuideID::OreIsland);
    Frames(3);
    EventCenter::Invoke(EventNames::RequestFail, std::string("mineShell/other/"));
    Frames(3);
    EXPECT_FALSE(Idle());
    EventCenter::Invoke(EventNames::RequestFail, std::string(OreIslandGuide::MineListPath));
    RunUntil([&] { return Idle(); }, 10);
    EXPECT_EQ(unlockCompletes_, 1);
    EventCenter::Invoke(EventNames::RequestFail, std::string(OreIslandGuide::MineListPath));
    EXPECT_EQ(unlockCompletes_, 1) << "no longer listening";
    // Not reported: the next unlock starts it again.
    mgr_->ActiveGuide(GuideID::OreIsland);
    Frames(2);
    EXPECT_FALSE(Idle());
}

TEST_F(OreIslandGuideTest, WithoutTheMineOnTheIslandItEndsAtThatStep) {
    pages_.onWheel = false;
    pages_.onBuild = true;
    mgr_->ActiveGuide(GuideID::OreIsland);
    RunUntil([&] { return Idle(); }, 10);
    EXPECT_TRUE(overlay_.fingers.empty());
    EXPECT_EQ(unlockCompletes_, 1);
}

}  // namespace
}  // namespace game::test
