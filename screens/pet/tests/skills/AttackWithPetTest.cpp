// The attack flow against the devserver with the pets' services: the bar shown with the
// attack's pets, the eel chosen, its strike through the four steps and the result with
// the pet's extra reward; the starfish repairing a result's building; the empty island.

#include "screens/pet/tests/skills/PetSkillFixture.h"

#include "features/attack/AttackActionMgr.h"
#include "features/attack/AttackController.h"
#include "features/attack/AttackMgr.h"
#include "screens/attack/ConfirmPanel.h"
#include "screens/attack/tests/controller/AttackFlowFixture.h"
#include "features/island/scene/AttackPieces.h"
#include "features/island/scene/Island.h"

namespace game::pet::test {
namespace {

class AttackWithPetTest : public PetSkillTest {
protected:
    void SetUp() override {
        PetSkillTest::SetUp();
        Services::Provide<IIslandConfigs>(islands_, this);
        rig_->status = CameraStatus::Main;
        shots_ = managers_->AddComponent<AttackMgr>();
        attack_ = managers_->AddComponent<AttackController>();
        RunFrames(1);
    }
    void TearDown() override {
        AttackTargetPanel::Destroy();
        PetSkillTest::TearDown();
    }
    void StartAttack(const pb::SlotFireInfo& info = game::attack::test::FireInfo()) {
        ASSERT_TRUE(attack_->Initialize(info));
        RunUntil([&] { return attack_->Action()->IsInitialized() && attack_->MoneyDrop(); });
        attack_->MoveToAttack();
        RunUntil([&] { return attack_->Status() == AttackStatus::Ready; }, 6000);
        RunUntil([&] { return attack_->IslandMgr()->island->Visible(); });
    }

    game::attack::test::FlowIslands islands_;
    AttackMgr* shots_ = nullptr;
    AttackController* attack_ = nullptr;
};

TEST_F(AttackWithPetTest, AnAttackWithTheEelStrikesThroughItsStepsAndShowsThePetsExtraReward) {
    StartAttack();
    RunUntil([] { return UISkillSelector::Active(); });
    EXPECT_EQ(ShownIds(), (std::vector<int>{2, 3, 6}));
    Tap(2);
    RunUntil([] { return !UISkillSelector::IsPlayingEffect(); }, 600);
    ASSERT_TRUE(services_->IsUsingPet(IAttackPets::ElectricEelId));
    EXPECT_FALSE(attack_->Action()->CurrentShell()->gameObject().activeSelf()) << "the eel took the cannon's place";
    ASSERT_EQ(PostDev("/dev/attack/fire", R"({"Money": 10, "ResultType": "SlotFireResultTypeDamage"})"), 200);
    EventCenter::Invoke(EventNames::IslandButtonClick, std::any(std::int32_t{0}));
    RunUntil([&] { return attack_->Status() == AttackStatus::Shooted; }, 6000);
    EXPECT_EQ(sounds_.Count("PetEelBomb.mp3"), 1);
    EXPECT_EQ(sounds_.Count("PetEelSkill2.mp3"), 1);
    EXPECT_EQ(sounds_.Count("AttackCannonWhistle.mp3"), 0);
    EXPECT_EQ(rig_->status, CameraStatus::AttackTarget) << "step 0 moved the camera";
    ASSERT_NE(attack_->Result(), nullptr);
    EXPECT_EQ(attack_->Result()->resultType, SlotFireResultType::Damage);
    RunUntil([&] { return sounds_.Count("PetGoldFishSkill.mp3") == 1; }, 1200);
    ConfirmPanel* panel = WaitForResult();
    ASSERT_NE(panel, nullptr);
    panel->confirmButton->Press();
    RunUntil([&] { return attack_->Status() == AttackStatus::Inactive; }, 6000);
    EXPECT_EQ(UISkillSelector::Instance(), nullptr) << "the attack's end destroys the bar";
}

TEST_F(AttackWithPetTest, AnEmptyTargetIslandRefusesTheSkillWithATip) {
    pb::SlotFireInfo info = game::attack::test::FireInfo();
    StartAttack(info);
    rig_->status = CameraStatus::AttackPrepare;
    RunUntil([] { return UISkillSelector::Active(); });
    for (auto& building : attack_->CurrentIslandData()->buildingDataList) building.level = 0;
    Tap(2);
    EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"nothing to hit"}));
    EXPECT_EQ(UISkillSelector::UsingId(), 0);
}

TEST_F(AttackWithPetTest, TheStarfishRepairsAResultsBuildingOnTheAttackedIsland) {
    StartAttack();
    Island* island = attack_->IslandMgr()->island.get();
    ASSERT_NE(island, nullptr);
    auto& building = island->Data()->buildingDataList[1];
    building.hp = 0.5f;
    services_->PetRepair(*island, 1, 0.5f, 1);
    EXPECT_FLOAT_EQ(building.hp, 1);
    RunUntil([&] { return sounds_.Count("PetStarFishRepair.mp3") == 1; }, 600);
    EXPECT_EQ(sounds_.Count("PetStarFishAppear.mp3"), 1);
}

}  // namespace
}  // namespace game::pet::test
