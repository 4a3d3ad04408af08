// The island object: which model each place shows by level and health, ruins by the
// layout record, rebuilding what changed, rising and sinking, the hide effect.

#include <gtest/gtest.h>

#include "assets/SceneObjectProxy.h"
#include "core/ObjectPool.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "features/island/scene/Shield.h"
#include "features/island/scene/tests/scene/SceneFixture.h"

namespace game::test {
namespace {

// Drives Island through its coroutines and reads the result from the object tree, the
// damage-effect pool, the log and the recorded sounds. IslandOf describes up to five places by
// level and health, Build turns that into land and models, and UpdateBuildings or CreatBuilding
// later replace parts of it. Layout positions come from static lookups that are filled from the
// island's bundle, so tests that read them load the bundle first. Destroyed objects leave at the
// end of a frame, which is why several tests run one more frame before they look.
class IslandTest : public SceneTest {};

TEST_F(IslandTest, EachPlaceShowsTheModelOfItsLevelAndHealth) {
    LoadIslandBundle(1);
    struct Case {
        const char* what;
        int slot, level;
        float hp;
        std::string shown;  // the place's object, "" for none
        bool damageEffect;
    };
    // A model's name is the place counted from 1, the level, and the state: 0 intact, 1 damaged, 2
    // destroyed. Slot 0 at level 4 with health 0.5 therefore shows 1_4_1, and slot 2 at level 3
    // with health 0 shows 3_3_2.
    const Case cases[] = {
        {"not built", 0, 0, 1, "", false},
        {"intact", 0, 4, 1, "1_4_0", false},
        {"damaged: the damaged model and an effect", 0, 4, 0.5f, "1_4_1", true},
        {"destroyed: the ruin of the layout record", 2, 3, 0, "3_3_2", false},
        {"destroyed without a ruin placement", 1, 3, 0, "", false},
        {"damaged but not built: a ruin", 3, 0, 0.5f, "4_0_1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every place starts at level 0 with full health, which shows nothing, so only the slot
        // under test can put up a model.
        std::vector<std::pair<int, float>> buildings(5, {0, 1});
        buildings[c.slot] = {c.level, c.hp};
        // The island stands away from the origin so that local and world positions differ in the
        // checks below.
        Island& island = MakeIsland({0, 0, 10});
        Build(island, IslandOf(1, buildings));
        ASSERT_NE(island.land(), nullptr);
        EXPECT_EQ(Shown(island, c.slot), c.shown);
        EXPECT_EQ(island.damageEffect(c.slot) != nullptr, c.damageEffect);
        if (c.damageEffect) {
            EXPECT_EQ(island.damageEffect(c.slot)->transform().localPosition(), Island::GetDamageConfig(1, c.slot));
        }
        // A ruin takes its scale and position from the layout record: for slot 2 that is scale 2
        // at (2, 0, 1). Slot 1 has no such record, so its destroyed building shows nothing.
        if (c.hp <= 0 && !c.shown.empty()) {
            const engine::Transform& ruin = island.GetBuilding(c.slot)->transform();
            EXPECT_EQ(ruin.localScale(), (engine::Vector3{2, 2, 2}));
            EXPECT_EQ(ruin.localPosition(), (engine::Vector3{static_cast<float>(c.slot), 0, 1}));
        }
        if (!c.shown.empty() && c.level >= 1 && c.hp > 0) {
            // The container sits at the build point; the model keeps its place on the island.
            engine::Transform& container = island.GetBuilding(c.slot)->transform();
            EXPECT_EQ(container.localPosition(), Island::GetBuildConfig(1, c.slot));
            ASSERT_EQ(container.childCount(), 1);
            EXPECT_EQ(container.GetChild(0)->position(), island.transform().position());
        }
        // The island has to be gone before the next case makes its own.
        engine::Destroy(&island.gameObject());
        engine().RunFrame();
    }
}

TEST_F(IslandTest, RepairingADamagedBuildingSwapsTheModelAndReturnsTheEffect) {
    LoadIslandBundle(1);
    Island& island = MakeIsland();
    auto data = IslandOf(1, {{4, 0.5f}, {3, 1}, {0, 1}});
    Build(island, data);
    ASSERT_EQ(Shown(island, 0), "1_4_1");
    // Kept to compare by address: a place rebuilt with the same model would have the same name but
    // be another object.
    engine::GameObject* slot1 = island.GetBuilding(1);
    ObjectPool& pool = Global::Assets().BuildingDamagePool();
    EXPECT_EQ(pool.idleCount(), 0u);

    // The record is changed in place through the pointer the island was built from;
    // UpdateBuildings has to notice the difference by itself.
    data->buildingDataList[0].hp = 1;
    Await(island.StartRoutine(island.UpdateBuildings()));
    EXPECT_EQ(Shown(island, 0), "1_4_0");
    EXPECT_EQ(island.damageEffect(0), nullptr);
    EXPECT_EQ(pool.idleCount(), 1u) << "the effect is back in the pool";
    EXPECT_EQ(island.GetBuilding(1), slot1) << "an unchanged place is kept";
    EXPECT_EQ(island.GetBuilding(2), nullptr);
}

TEST_F(IslandTest, RebuildingAPlaceWhileItIsBuiltLeavesOneModel) {
    LoadIslandBundle(1);
    Island& island = MakeIsland();
    Build(island, IslandOf(1, {{4, 1}, {3, 1}}));
    // Counts the island's direct children by name, so a container abandoned by a stopped build is
    // found even though GetBuilding doesn't return it.
    auto containers = [&] {
        int n = 0;
        for (engine::Transform* child : island.transform().children()) n += child->gameObject().name() == "1_4_0";
        return n;
    };
    engine::RoutineHandle first = island.StartRoutine(island.CreatBuilding(0, true));
    engine::RoutineHandle other = island.StartRoutine(island.CreatBuilding(1, true));
    // The first build has made its container and waits a frame for the model.
    RunUntil([&] { return !island.GetBuilding(0) && containers() == 1 && first.IsRunning(); }, 20);
    // The second build of place 0 must stop the first and remove its half-made container, while
    // the build of place 1 started alongside runs on to its end.
    engine::RoutineHandle second = island.StartRoutine(island.CreatBuilding(0, true));
    Await(first);
    Await(other);
    Await(second);
    // Gives containers destroyed during the builds a frame to leave the tree before they are
    // counted.
    engine().RunFrame();
    EXPECT_EQ(containers(), 1) << "the stopped build's container went with it";
    EXPECT_EQ(Shown(island, 0), "1_4_0");
    EXPECT_EQ(Shown(island, 1), "2_3_0");
}

// Level 9 has no model in the bundle. The gap costs one log line and must not stop the loop before
// place 1.
TEST_F(IslandTest, AModelTheBundleLacksLeavesThePlaceEmptyAndIsLogged) {
    LoadIslandBundle(1);
    Island& island = MakeIsland();
    Build(island, IslandOf(1, {{9, 1}, {3, 1}}));
    EXPECT_EQ(island.GetBuilding(0), nullptr);
    EXPECT_EQ(Shown(island, 1), "2_3_0") << "the rest is still built";
    EXPECT_EQ(Lines("doesn't contains building 1_9_0. IslandID:1"), 1);
}

TEST_F(IslandTest, SettingDataClearsWhatIsShownAtOnce) {
    LoadIslandBundle(1);
    Island& island = MakeIsland();
    Build(island, IslandOf(1, {{4, 1}}));
    ASSERT_NE(island.GetBuilding(0), nullptr);
    // Setting data only clears; the new level 3 building doesn't appear because no build is
    // started after it.
    island.set_Data(IslandOf(1, {{3, 1}}));
    engine().RunFrame();
    EXPECT_EQ(island.GetBuilding(0), nullptr);
    EXPECT_EQ(island.land(), nullptr);
}

// With no bundle loaded beforehand, the log line shows that the build went through its own loading
// path.
TEST_F(IslandTest, AnIslandWhoseBundleIsNotLoadedLoadsItFirst) {
    Island& island = MakeIsland();
    Build(island, IslandOf(1, {{3, 1}}));
    EXPECT_EQ(Lines("[Island CreatIslandInternal] AssetBundle is not loaded. IslandID:1"), 1);
    EXPECT_NE(island.land(), nullptr);
    EXPECT_EQ(Shown(island, 0), "1_3_0");
}

TEST_F(IslandTest, AnIslandBundleWithoutALayoutRecordBuildsAtTheOrigin) {
    LoadIslandBundle(2);
    Island& island = MakeIsland();
    Build(island, IslandOf(2, {}));
    EXPECT_NE(island.land(), nullptr);
    EXPECT_EQ(Lines("doesn't contains Config. IslandID:2"), 1);
    EXPECT_EQ(Island::GetBombConfig(2, 0), engine::Vector3{}) << "no record: zero";
    // The empty optional lets a caller tell a place without a ruin from a ruin placed at zero,
    // which the plain vector lookups can't express.
    EXPECT_FALSE(Island::GetDestroyConfig(2, 0).has_value());
}

TEST_F(IslandTest, LayoutLookupsOutsideTheFivePlacesGiveZero) {
    LoadIslandBundle(1);
    Island::LoadConfig(1);
    EXPECT_EQ(Island::GetBombConfig(1, 4), (engine::Vector3{4, 2, 0}));
    EXPECT_EQ(Island::GetAttackSelectConfig(1, 2), (engine::Vector3{30, 0, 0}));
    EXPECT_EQ(Island::GetTreasureConfig(1), (engine::Vector3{7, 0, 7}));
    // Valid indices run from 0 to 4, so these are the nearest ones outside on either side.
    for (int index : {-1, 5}) {
        EXPECT_EQ(Island::GetBombConfig(1, index), engine::Vector3{});
        EXPECT_EQ(Island::GetDamageConfig(1, index), engine::Vector3{});
        EXPECT_FALSE(Island::GetDestroyConfig(1, index).has_value());
    }
    Island& island = MakeIsland();
    EXPECT_EQ(island.GetBuilding(5), nullptr);
    EXPECT_EQ(island.GetBuilding(-1), nullptr);
    EXPECT_EQ(Island::GetBuildingName(2, 5, 2), "3_5_2");
    EXPECT_EQ(Island::GetBuildingName(0, 3, 1), "1_3_1");
}

TEST_F(IslandTest, ShowDuringARunningHideWaitsAndASecondHideEndsIt) {
    Island& island = MakeIsland({0, 0, 0});
    const engine::Vector3 down = island.hidePosition();
    ASSERT_EQ(down, (engine::Vector3{0, -5, 0}));

    engine::RoutineHandle hide = island.StartRoutine(island.Hide(true));
    engine().RunFor(0.3);
    engine::RoutineHandle show = island.StartRoutine(island.Show(true));
    // Visible answers for the latest request, not the position: it is true as soon as Show starts,
    // with the island still sinking.
    EXPECT_TRUE(island.Visible());
    engine().RunFor(0.5);
    EXPECT_TRUE(show.IsRunning()) << "waits for the hide";
    // The sound belongs to the rise, so a count of zero proves that the waiting show hasn't begun
    // to move the island.
    EXPECT_EQ(sounds_.Count("IslandShow.mp3"), 0);
    engine::RoutineHandle hideAgain = island.StartRoutine(island.Hide(true));
    Await(hide);
    engine().RunFrames(2);
    EXPECT_FALSE(show.IsRunning()) << "the second hide ended the waiting show";
    Await(hideAgain);
    EXPECT_EQ(island.transform().position(), down);
    EXPECT_FALSE(island.Visible());
    EXPECT_EQ(sounds_.Count("IslandShow.mp3"), 0);

    Await(island.StartRoutine(island.Hide(false)));
    EXPECT_EQ(island.transform().position(), down) << "hiding a hidden island changes nothing";

    show = island.StartRoutine(island.Show(true));
    Await(show);
    EXPECT_EQ(island.transform().position(), (engine::Vector3{0, 0, 0}));
    // One sound in the whole test: the cancelled show added none.
    EXPECT_EQ(sounds_.Count("IslandShow.mp3"), 1);
    EXPECT_TRUE(island.showEffect()->activeSelf());
}

TEST_F(IslandTest, TheHideEffectFollowsTheHeightOnEveryEighthFrame) {
    Island& island = MakeIsland();
    island.set_HideEffectActive(true);
    struct Case {
        float y;
        GameStatus status;
        bool active;
    };
    // The expected state flips between most neighbours, so an effect that isn't updated is
    // noticed. The second case sits exactly on the limit, where the effect is already off.
    const Case cases[] = {{-8, GameStatus::Playing, true},
                          {Island::HideEffectHeight, GameStatus::Playing, false},
                          {-8, GameStatus::Loading, false},  // only while playing
                          {-9, GameStatus::Playing, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        Global::gameStatus = c.status;
        // Stopping just after a multiple of 8 makes the next single frame one on which the height
        // isn't looked at.
        RunThroughFrameMultipleOf(8);
        const bool before = island.hideEffect()->activeSelf();
        island.transform().set_position({0, c.y, 0});
        engine().RunFrame();  // not a multiple of 8: unchanged
        EXPECT_EQ(island.hideEffect()->activeSelf(), before);
        RunThroughFrameMultipleOf(8);
        EXPECT_EQ(island.hideEffect()->activeSelf(), c.active);
    }
}

// The first call to shield() makes it and later calls return the same object. DestroyIsland only
// deactivates it, so a pointer taken earlier stays good.
TEST_F(IslandTest, TheShieldIsMadeOnceAndSwitchedOffWithTheIsland) {
    LoadIslandBundle(1);
    Island& island = MakeIsland();
    Shield* shield = island.shield();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(island.shield(), shield);
    EXPECT_EQ(shield->transform().parent(), &island.transform());
    shield->gameObject().SetActive(true);
    island.DestroyIsland();
    EXPECT_FALSE(shield->gameObject().activeSelf());
    EXPECT_EQ(island.shield(), shield) << "kept for reuse";
}

}  // namespace
}  // namespace game::test
