// The attack flow against the devserver with the pets' services: the bar shown with the
// attack's pets, the eel chosen, its strike through the four steps and the result with
// the pet's extra reward; the starfish repairing a result's building; the empty island;
// a result's turtle defence and its pet extras (money, experience, repair) played.

#include "screens/pet/tests/skills/PetSkillFixture.h"

#include "features/attack/AttackActionMgr.h"
#include "features/attack/AttackController.h"
#include "features/attack/AttackMgr.h"
#include "features/attack/AttackRecords.h"
#include "features/attack/ConfirmParms.h"
#include "features/island/scene/RaidPieces.h"
#include "net/Base64.h"
#include "screens/pet/PetUIPrefabs.h"
#include "struct.pb.h"
#include "screens/attack/ConfirmPanel.h"
#include "screens/attack/tests/controller/AttackFlowFixture.h"
#include "features/island/scene/AttackPieces.h"
#include "features/island/scene/Island.h"

namespace game::pet::test {
namespace {

// Adds a running attack to the pet skill fixture: the island configs, the shot manager and the
// attack controller. A test brings the attack to its ready state with StartAttack, may queue pet
// values with OnResult, and then fires with Shoot or taps a pet on the bar first.
class AttackWithPetTest : public PetSkillTest {
protected:
    // The pets' bundles with the experience window and the stage it shows the pet on.
    std::vector<json> ExtraBundles() const override {
        // The base list is extended in place, matched by bundle name. A name that matches no
        // bundle adds nothing and raises no error, so a renamed bundle would first show up as a
        // missing prefab in a test.
        std::vector<json> bundles = PetSkillTest::ExtraBundles();
        for (json& bundle : bundles) {
            if (bundle["name"] == "assets/pet") bundle["assets"].push_back(Prefab("UIPetGainExp", "Pet/UIPetGainExp"));
            if (bundle["name"] == "assets/sync/sync_pet")
                bundle["assets"].push_back(Prefab("PetCamera", "Sync/Sync_Pet/PetCamera"));
        }
        return bundles;
    }
    void RegisterPrefabs() override {
        PetSkillTest::RegisterPrefabs();
        RegisterPetWindowPrefabs();
    }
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
    // Returns with the attack ready and its island visible, which the tests rely on when they
    // click a building or read the island's data. Each wait covers what the next step uses: the
    // action and the money drop before the move, the ready status before the island. The ASSERT
    // leaves only this helper, so after a failed Initialize the calling test still runs on.
    void StartAttack(const pb::SlotFireInfo& info = game::attack::test::FireInfo()) {
        ASSERT_TRUE(attack_->Initialize(info));
        RunUntil([&] { return attack_->Action()->IsInitialized() && attack_->MoneyDrop(); });
        attack_->MoveToAttack();
        RunUntil([&] { return attack_->Status() == AttackStatus::Ready; }, 6000);
        RunUntil([&] { return attack_->IslandMgr()->island->Visible(); });
    }

    // The fire reply carries no pet extras: `fill` gives the next shot's result the values
    // a reply with them would, as soon as the result is made (before anything plays it).
    void OnResult(std::function<void(AttackResultData&)> fill) {
        // The filler is kept until one of the two statistics arrives while a result exists. It is
        // exchanged for an empty function before it is called, so it changes one result only; a
        // second shot in the same test needs another OnResult call.
        fill_ = std::move(fill);
        auto made = [this](const std::string& statistic) {
            if ((statistic == "FireDefend" || statistic == "FireDestroy") && fill_ && attack_->Result())
                std::exchange(fill_, {})(*attack_->Result());
        };
        EventCenter::AddListener(EventNames::ActivityStatistic, EventCenter::TypedListener<std::string>(made), this);
    }
    // The reply is posted before the click, because the click is what fires the shot and the
    // devserver must already hold the answer. The building is a zero-based index: 1 is the second
    // building.
    void Shoot(const std::string& reply, int building = 0) {
        ASSERT_EQ(PostDev("/dev/attack/fire", reply), 200);
        EventCenter::Invoke(EventNames::IslandButtonClick, std::int32_t{building});
    }
    template <class T>
    std::vector<T*> Under(engine::GameObject& root) {
        return root.GetComponentsInChildren<T>(true);
    }

    game::attack::test::FlowIslands islands_;
    AttackMgr* shots_ = nullptr;
    AttackController* attack_ = nullptr;
    std::function<void(AttackResultData&)> fill_;
};

TEST_F(AttackWithPetTest, AnAttackWithTheEelStrikesThroughItsStepsAndShowsThePetsExtraReward) {
    StartAttack();
    RunUntil([] { return UISkillSelector::Active(); });
    EXPECT_EQ(ShownIds(), (std::vector<int>{2, 3, 6}));
    Tap(2);
    // The tap starts the feed and skill effects, so the pet counts as in use only after they have
    // played. Checking straight after the tap would be too early.
    RunUntil([] { return !UISkillSelector::IsPlayingEffect(); }, 600);
    ASSERT_TRUE(services_->IsUsingPet(IAttackPets::ElectricEelId));
    EXPECT_EQ(Services::Get<IAttackPetChoice>().ChosenPet(), IAttackPets::ElectricEelId) << "the shield's electric effect";
    EXPECT_FALSE(attack_->Action()->CurrentShell()->gameObject().activeSelf()) << "the eel took the cannon's place";
    ASSERT_EQ(PostDev("/dev/attack/fire", R"({"Money": 10, "ResultType": "SlotFireResultTypeDamage"})"), 200);
    EventCenter::Invoke(EventNames::IslandButtonClick, std::int32_t{0});
    RunUntil([&] { return attack_->Status() == AttackStatus::Shooted; }, 6000);
    EXPECT_EQ(sounds_.Count("PetEelBomb.mp3"), 1);
    EXPECT_EQ(sounds_.Count("PetEelSkill2.mp3"), 1);
    // No whistle means that no shell flew. The turtle test below, fired without the eel, expects
    // exactly one.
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
    // The levels are set to zero after the bar is up, so it is the tap that judges the target,
    // from the island's current data. The refused tap must leave no pet in use, hence the id 0
    // below.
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
    // Checked before any further frame runs: the building's hp is already 1 when the call returns,
    // and the starfish's appearance and sound only follow. Code that reads the hp during the
    // animation therefore sees the repaired value.
    EXPECT_FLOAT_EQ(building.hp, 1);
    RunUntil([&] { return sounds_.Count("PetStarFishRepair.mp3") == 1; }, 600);
    EXPECT_EQ(sounds_.Count("PetStarFishAppear.mp3"), 1);
}

TEST_F(AttackWithPetTest, ATurtleDefenceRaisesTheTurtleBeforeTheShotAndTheResultSaysDefended) {
    StartAttack();
    // The posted reply only says that the shot was shielded; this value turns it into a turtle
    // defence.
    OnResult([](AttackResultData& result) { result.defendType = AttackDefendType::TurtleDefend; });
    Shoot(R"({"Money": 10, "ResultType": "SlotFireResultTypeShield"})");
    RunUntil([&] { return attack_->Status() == AttackStatus::Flying; }, 600);
    engine::GameObject& scene = attack_->Action()->gameObject();
    const auto turtles = Under<Turtle>(scene);
    ASSERT_EQ(turtles.size(), 1u) << "the turtle comes with the flight, under the attack scene";
    ASSERT_NE(attack_->Action()->TurtleEffect(), nullptr);
    EXPECT_FALSE(attack_->Action()->TurtleEffect()->activeSelf()) << "the result hid the turtle's effect";
    EXPECT_EQ(sounds_.Count("PetTurtleSkill.mp3"), 0) << "it rises 0.7 s into the flight without the eel";
    // Runs 0.1 s past the turtle's delay. The zero count above and the single sound below thus pin
    // the rise to that interval and not to the start of the flight.
    engine().RunFor(PetSkillServices::TurtleDelay + 0.1);
    EXPECT_EQ(sounds_.Count("PetTurtleSkill.mp3"), 1);
    EXPECT_EQ(sounds_.Count("AttackCannonWhistle.mp3"), 1) << "the shell still flies";
    RunUntil([&] { return attack_->Status() == AttackStatus::Shooted; }, 6000);
    ASSERT_NE(attack_->Result(), nullptr);
    EXPECT_TRUE(attack_->Result()->IsTurtleDefend());
    EXPECT_EQ(ConfirmParms::GetConfirmLanguageKey(*attack_->Result(), false), "AttackResult.defend");
    EXPECT_FALSE(attack_->FormatParms()->showShare) << "a defended shot is not shared";
}

TEST_F(AttackWithPetTest, AShotWithoutATurtleDefenceRaisesNoTurtle) {
    StartAttack();
    // The same reply as in the turtle test, but with no filler queued, so the defence type is the
    // only difference between the two shots.
    Shoot(R"({"Money": 10, "ResultType": "SlotFireResultTypeShield"})");
    RunUntil([&] { return attack_->Status() == AttackStatus::Shooted; }, 6000);
    EXPECT_TRUE(Under<Turtle>(attack_->Action()->gameObject()).empty());
    EXPECT_EQ(attack_->Action()->TurtleEffect(), nullptr);
    EXPECT_EQ(sounds_.Count("PetTurtleSkill.mp3"), 0);
}

TEST_F(AttackWithPetTest, AResultsPetExtrasDropThePetsCoinsGainItsExperienceAndRepairTheBuilding) {
    // Starts the pet at level 2, while the record in the result says level 3, so the level check
    // near the end can pass only if the result's record was taken over.
    SetPet(R"({"uid": 700, "id": 5, "lv": 2, "mp": 0, "exp": 10})");
    StartAttack();
    pb::PetItem gained;
    gained.set_id(5);
    gained.set_lv(3);
    gained.set_exp(5);
    gained.set_upexp(100);
    gained.set_petmaxlv(10);
    gained.mutable_upgradeinfo()->set_awardstars(4);
    std::string bytes;
    ASSERT_TRUE(gained.SerializeToString(&bytes));
    // The repair entry is keyed by a one-based building number: key "2" becomes Index 1, the
    // building that Shoot clicks below. Its pair gives the hp before and after, 0.5 and 1. The
    // pet's record travels as a serialized protobuf message in base64, which ParsePet has to
    // unpack.
    const json extras = {{"repair", {{"2", {0.5, 1}}}}, {"petItem", Base64::Encode(bytes)}};
    OnResult([extras](AttackResultData& result) {
        result.ParsePet(extras);
        result.petMoney = 300;
    });
    Island* island = attack_->IslandMgr()->island.get();
    ASSERT_NE(island, nullptr);
    Shoot(R"({"Money": 1000, "ResultType": "SlotFireResultTypeDamage"})", 1);
    // Stops when the flight is complete, to check the parsed values before waiting for the extras
    // to play.
    RunUntil([&] { return attack_->Result() && attack_->Status() == AttackStatus::FlyComplete; }, 6000);
    const auto result = attack_->Result();
    ASSERT_TRUE(result->repair);
    ASSERT_TRUE(result->repairData.has_value());
    EXPECT_EQ(result->repairData->Index, 1);
    ASSERT_NE(result->petData, nullptr);
    EXPECT_EQ(result->petData->upgradeinfo().awardstars(), 4);
    bool gainShown = false;
    // The window opens and closes again while the attack goes on to Shooted, so each poll latches
    // whether it was seen. Asking once after the wait could miss it.
    RunUntil([&] {
        gainShown = gainShown || ui_->IsWinOpened(WinID::UIPetGainExp);
        return attack_->Status() == AttackStatus::Shooted;
    }, 12000);
    EXPECT_TRUE(gainShown) << "the pet's experience window showed before the result panel";
    EXPECT_EQ(pets_->GetData(5)->Level, 3) << "the pet took the result's record";
    // The reply's 1000 plus the 300 set as the pet's money.
    EXPECT_EQ(attack_->MoneyDrop()->money(), 1300) << "the pet's coins dropped after the reward";
    RunUntil([&] { return sounds_.Count("PetStarFishRepair.mp3") == 1; }, 600);
    EXPECT_EQ(sounds_.Count("PetStarFishAppear.mp3"), 1);
    EXPECT_FLOAT_EQ(island->Data()->buildingDataList[1].hp, 1) << "the starfish mended the hit building";
}

}  // namespace
}  // namespace game::pet::test
