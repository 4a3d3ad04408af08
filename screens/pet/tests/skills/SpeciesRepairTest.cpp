// The species' skills on the virtual clock: the starfish's repairs (together, their
// stars, the level, the attack camera going back, the own island's three entry points),
// the octopus's rise, failure and time-out, the goldfish and the shark.

#include "screens/pet/tests/skills/SpeciesFixture.h"

#include <nlohmann/json.hpp>

#include "engine/Physics.h"
#include "engine/Time.h"
#include "features/pet/StarFishRepair.h"
#include "interface.pb.h"

namespace game::pet::test {
namespace {

// One repair comes from a server message with a level, the other is built from index, old and new
// hp. Both have to change the island's data in the same frame and share a single repair sound.
TEST_F(SpeciesTest, TwoRepairsStartTogetherWithTheirOwnStarsAndLevels) {
    Island& island = OwnIsland({{3, 0.5f}, {3, 0.5f}, {3, 1}, {4, 1}, {3, 1}});
    std::vector<std::any>& stars = Record(EventNames::StarFly);
    pb::PetRecoveryBuild first;
    // Building numbers in the message count from 1 and indexes from 0, so number 1 becomes index
    // 0.
    first.set_buildno(1);
    first.set_buildprehp(0.5f);
    first.set_buildhp(1);
    first.set_buildlv(4);
    const std::vector<StarFishRepair> list = {StarFishRepair(first), StarFishRepair(1, 0.5f, 1)};
    EXPECT_EQ(list[0].Index(), 0);
    auto* starfish = Copy<Starfish>(5);
    ASSERT_NE(starfish, nullptr);
    PetModel::SkillArgs args{{"island", std::any(&island)}, {"repairList", std::any(list)}};
    engine::RoutineHandle h = CoroutineProxy::Start(starfish->UseSkill(std::move(args), {}));
    // One frame is enough: the data changes at the start of the repair, while the routine goes on
    // with the visible part.
    RunFrames(1);
    const auto& buildings = island.Data()->buildingDataList;
    EXPECT_FLOAT_EQ(buildings[0].hp, 1);
    EXPECT_FLOAT_EQ(buildings[1].hp, 1) << "both repairs start in the same frame";
    EXPECT_EQ(buildings[0].level, 4);
    EXPECT_EQ(buildings[1].level, 3) << "LevelTo 0 leaves the level";
    EXPECT_EQ(sounds_.Count("PetStarFishRepair.mp3"), 1);
    RunUntil([&] { return !h.IsRunning(); });
    // Stars follow the gained levels. The first building goes from 3 to 4 and gives one; the
    // second stays at 3 and gives none.
    EXPECT_EQ(stars.size(), 1u) << "one star: level 3 to 4";
    ASSERT_NE(island.GetBuilding(0), nullptr);
    EXPECT_EQ(island.GetBuilding(0)->name(), Island::GetBuildingName(0, 4, 0));
    EXPECT_TRUE(island.GetBuilding(0)->activeSelf());
    // The new model must end at full size, whatever the repair did to its scale on the way.
    EXPECT_EQ(island.GetBuilding(0)->transform().localScale(), Vector3::one());
}

// Index 9 lies outside the five buildings. That step logs and ends, while the step for index 0
// still brings its hp from 0.5 to 1.
TEST_F(SpeciesTest, ARepairWithoutIslandDataOrAMissingPartEndsThatStepOnly) {
    Island& island = OwnIsland({{3, 0.5f}, {3, 0.5f}, {3, 1}, {4, 1}, {3, 1}});
    // A place the island does not have ends that step alone.
    const std::vector<StarFishRepair> list = {StarFishRepair(0, 0.5f, 1), StarFishRepair(9, 0.5f, 1)};
    auto* starfish = Copy<Starfish>(5);
    PetModel::SkillArgs args{{"island", std::any(&island)}, {"repairList", std::any(list)}};
    engine::RoutineHandle h = CoroutineProxy::Start(starfish->UseSkill(std::move(args), {}));
    RunUntil([&] { return !h.IsRunning(); });
    EXPECT_FLOAT_EQ(island.Data()->buildingDataList[0].hp, 1);
    EXPECT_TRUE(Logged("no building 9 to repair"));
    // Without "island" nothing happens.
    auto* lone = Copy<Starfish>(5);
    // The reference turns false when the object is destroyed, so it can show that the starfish
    // without an island is still there.
    engine::Ref<Starfish> held(lone);
    PetModel::SkillArgs partial{{"repairList", std::any(list)}};
    Run(lone->UseSkill(std::move(partial), {}));
    EXPECT_TRUE(held);
    // The one sound belongs to the first starfish; the second run added none.
    EXPECT_EQ(sounds_.Count("PetStarFishRepair.mp3"), 1);
}

// Runs the same skill twice, with and without the camera going back. The starfish makes its
// entrance and disappears in both runs, but after Backing there is no repair sound and the hp
// stays at 0.5.
TEST_F(SpeciesTest, TheAttacksStarfishShowsItselfAndSkipsTheRepairOnceTheCameraGoesBack) {
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "camera back" : "camera stays");
        // The counts below are per run, so the sounds of the first must not carry over.
        sounds_.clear();
        Island& island = OwnIsland({{3, 0.5f}, {3, 1}, {3, 1}, {4, 1}, {3, 1}});
        auto* starfish = Copy<Starfish>(5);
        engine::Ref<Starfish> held(starfish);
        // The position is what sets this apart from the repairs above: the starfish is placed
        // there and plays its appearing sound.
        PetModel::SkillArgs args{{"island", std::any(&island)},
                                 {"repairList", std::any(std::vector<StarFishRepair>{StarFishRepair(0, 0.5f, 1)})},
                                 {"modelPos", std::any(PetSkillServices::StarfishPosition)}};
        engine::RoutineHandle h = CoroutineProxy::Start(starfish->UseSkill(std::move(args), {}));
        RunFrames(1);
        EXPECT_EQ(sounds_.Count("PetStarFishAppear.mp3"), 1);
        EXPECT_EQ(held->transform().position(), PetSkillServices::StarfishPosition);
        // Sent one frame in, after the entrance has begun and before the repair, which is the
        // window in which the repair can still be skipped.
        if (back) EventCenter::Invoke(EventNames::AttackStatus, AttackStatus::Backing);
        RunUntil([&] { return !h.IsRunning(); });
        EXPECT_FALSE(held) << "the starfish goes after its entrance";
        EXPECT_EQ(sounds_.Count("PetStarFishRepair.mp3"), back ? 0 : 1);
        EXPECT_FLOAT_EQ(island.Data()->buildingDataList[0].hp, back ? 0.5f : 1);
        engine().RunFor(3);
    }
}

// Follows the whole path: the devserver is given the repairs, a feed of the starfish returns them
// as the reply's extra, and PetMgr plays them on the own island. Input is blocked while the
// routine runs.
TEST_F(SpeciesTest, TheSelfRepairFromAFeedReplyRebuildsTheOwnIslandWithInputBlocked) {
    Island& island = OwnIsland({{3, 0.5f}, {3, 0.5f}, {3, 1}, {4, 1}, {3, 1}});
    // RepairSelfIsland takes no island argument and finds it here. TearDown destroys the island,
    // so the pointer is cleared at the end of the test.
    Global::selfIsland = &island;
    ASSERT_EQ(PostDev("/dev/pet/repair",
                      R"({"builds": [{"buildNo": 1, "buildPreHp": 0.5, "buildHp": 1, "buildLv": 4},
                                     {"buildNo": 2, "buildPreHp": 0.5, "buildHp": 1, "buildLv": 0}]})"),
              200);
    std::vector<pb::PetRecoveryBuild> repaired;
    bool answered = false;
    pets_->Feed(5, PetFeedType::freeMp, [&](bool success, const std::any& extra) {
        answered = true;
        EXPECT_TRUE(success);
        // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
        // extra leaves the list empty and fails the size check below.
        if (const auto* builds = std::any_cast<std::vector<pb::PetRecoveryBuild>>(&extra)) repaired = *builds;
    });
    RunUntil([&] { return answered; });
    ASSERT_EQ(repaired.size(), 2u);
    std::vector<std::any>& stars = Record(EventNames::StarFly);
    engine::RoutineHandle h = CoroutineProxy::Start(PetMgr::RepairSelfIsland(repaired));
    RunFrames(2);
    EXPECT_FALSE(InputEnabled());
    RunUntil([&] { return !h.IsRunning(); });
    RunFrames(2);
    EXPECT_TRUE(InputEnabled());
    EXPECT_EQ(island.Data()->buildingDataList[0].level, 4);
    EXPECT_FLOAT_EQ(island.Data()->buildingDataList[1].hp, 1);
    // The second repair carries level 0, which keeps level 3, so the building's name is still the
    // one for level 3.
    EXPECT_EQ(island.GetBuilding(1)->name(), Island::GetBuildingName(1, 3, 0));
    EXPECT_EQ(stars.size(), 1u);
    // An empty list plays nothing.
    Run(PetMgr::RepairSelfIsland(std::vector<pb::PetRecoveryBuild>{}));
    // Still one sound, from the repair before the empty list.
    EXPECT_EQ(sounds_.Count("PetStarFishRepair.mp3"), 1);
    Global::selfIsland = nullptr;
}

// Keys are building numbers counted from 1: "2" repairs index 1 and "3" index 2. "x1" is logged
// and skipped, and "-1" changes nothing either, so index 0 keeps its 0.5.
TEST_F(SpeciesTest, AJsonRepairMapWaitsForTheGameToPlayAndSkipsKeysThatAreNoBuildingNumbers) {
    Island& island = OwnIsland({{3, 0.5f}, {3, 0.5f}, {3, 0.5f}, {4, 1}, {3, 1}});
    Global::selfIsland = &island;
    Global::gameStatus = GameStatus::Loading;
    auto map =
        std::make_shared<const Json>(Json::parse(R"({"2": [0.5, 1], "x1": [0.5, 1], "-1": [0, 1], "3": [0.5, 1]})"));
    engine::RoutineHandle h = CoroutineProxy::Start(PetMgr::RepairSelfIsland(map));
    // A full second passes while the game is loading; the routine has to wait without touching the
    // data.
    engine().RunFor(1);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_FLOAT_EQ(island.Data()->buildingDataList[1].hp, 0.5f);
    Global::gameStatus = GameStatus::Playing;
    RunUntil([&] { return !h.IsRunning(); });
    const auto& buildings = island.Data()->buildingDataList;
    EXPECT_FLOAT_EQ(buildings[0].hp, 0.5f);
    EXPECT_FLOAT_EQ(buildings[1].hp, 1);
    EXPECT_FLOAT_EQ(buildings[2].hp, 1);
    EXPECT_EQ(buildings[1].level, 3) << "a map gives no level";
    EXPECT_TRUE(Logged("\"x1\""));
    Global::selfIsland = nullptr;
}

// The octopus waits for an answer to its skill. 0 lets it rise above the island and stay in use;
// -1 or no answer at all removes it and brings the bar back with id 4.
TEST_F(SpeciesTest, TheOctopusRisesOnSuccessAndGoesBackToTheBarOnFailureOrTimeOut) {
    ASSERT_EQ(PostDev("/dev/pet/trial", R"({"uid": 700, "id": 4, "seconds": 3600})"), 200);
    // Comes after the trial on purpose: SetPet loads the list again, so the client sees both the
    // trial and the full mana.
    SetPet(R"({"uid": 700, "id": 4, "mp": 3})");
    StartRaid();
    struct Case {
        const char* name;
        std::optional<int> ret;
    };
    for (const Case& c : {Case{"success", 0}, Case{"failure", -1}, Case{"no answer", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        // The success case leaves the octopus in use, and the bar does not show while a pet is in
        // use, so each case starts by cleaning.
        UISkillSelector::CleanUsing();
        ShowBar(std::vector<int>{4});
        Tap(4);
        RunFrames(2);
        auto* octopus = dynamic_cast<Octopus*>(UISkillSelector::PetModel());
        ASSERT_NE(octopus, nullptr);
        engine::Ref<Octopus> held(octopus);
        EXPECT_FALSE(InputEnabled());
        EXPECT_FALSE(UISkillSelector::Active());
        // Without this event the octopus runs into its own time-out, which has to end the effect
        // within the frames allowed below.
        if (c.ret) EventCenter::Invoke(PetModel::UseSkillEvent, *c.ret);
        RunUntil([] { return !UISkillSelector::IsPlayingEffect(); }, 1200);
        RunFrames(2);
        EXPECT_TRUE(InputEnabled());
        if (c.ret == 0) {
            ASSERT_TRUE(held);
            // The octopus ends 3 units above the island: at an island position of (0, 0, 0) that
            // would be (0, 3, 0).
            const Vector3 target = controller_->island->transform().position() + Vector3{0, 3, 0};
            EXPECT_EQ(held->transform().position(), target);
            EXPECT_EQ(UISkillSelector::UsingId(), 4);
            EXPECT_EQ(sounds_.Count("WaterSplash.mp3"), 1);
        } else {
            EXPECT_FALSE(held);
            EXPECT_EQ(UISkillSelector::UsingId(), 0);
            RunUntil([] { return UISkillSelector::Active(); });
            EXPECT_EQ(ShownIds(), (std::vector<int>{4}));
        }
    }
}

// The goldfish's skill only places it, in local coordinates; DripCoins is started separately and
// removes the fish when it is done.
TEST_F(SpeciesTest, TheGoldfishSitsBeforeTheCameraAndTheSharkDoesNothing) {
    auto* fish = Copy<GoldFish>(1);
    ASSERT_NE(fish, nullptr);
    Run(fish->UseSkill({}, {}));
    EXPECT_EQ(fish->transform().localPosition(), (Vector3{1.3f, -3.73f, 8.42f}));
    // Taken before the coins start, because the raw pointer cannot tell that the fish has been
    // destroyed.
    engine::Ref<GoldFish> held(fish);
    fish->StartRoutine(fish->DripCoins());
    engine().RunFor(2.3);
    EXPECT_FALSE(held);
    EXPECT_EQ(sounds_.Count("PetGoldFishSkill.mp3"), 1);
    auto* shark = Copy<Shark>(6);
    ASSERT_NE(shark, nullptr);
    const Vector3 before = shark->transform().position();
    // Both routines must run to their end and leave the shark where it was.
    Run(shark->UseSkill({}, {}));
    Run(shark->ShowTime());
    EXPECT_EQ(shark->transform().position(), before);
}

}  // namespace
}  // namespace game::pet::test
