// The island scene controller: the own island published, building events checked by
// index, the build effect played once, an attack aimed at the building named by id - 1.

#include <gtest/gtest.h>

#include "features/island/build/BuildMgr.h"
#include "client/IslandController.h"
#include "client/tests/game/GameFixture.h"
#include "core/EventNames.h"
#include "engine/GameObject.h"
#include "interface.pb.h"
#include "features/island/scene/BuildEffects.h"
#include "features/island/scene/Island.h"

namespace game::test {
namespace {

// Feeds events through EventCenter to an IslandController on a bare island object and reads the
// result from captured error lines or from components on the canvas. SetUp builds the island with
// its Island component before the controller and hands the controller its canvas; a test then
// invokes an event, runs frames where the work takes them, and checks. The error lines add up over
// a test, so the expected counts are running totals.
class IslandControllerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        island_ = engine::GameObject::Create("Island");
        // The canvas is made a child of the island, so TearDown destroys only the island and the
        // canvas goes with it.
        canvas_ = engine::GameObject::Create("Canvas", &island_->transform());
        island_->AddComponent<Island>();
        controller_ = island_->AddComponent<IslandController>();
        controller_->canvas = engine::Ref<engine::Transform>(&canvas_->transform());
    }
    void TearDown() override {
        engine::Destroy(island_);
        // This frame lets the destruction take effect while the engine is still up, before the
        // base fixture is torn down.
        engine().RunFrame();
        GameTest::TearDown();
    }
    // Counts lines, not occurrences: a line holding the text twice still counts once.
    int Mentions(std::string_view text) const {
        return static_cast<int>(std::count_if(errors_.begin(), errors_.end(),
                                              [&](const std::string& e) { return e.find(text) != std::string::npos; }));
    }

    engine::GameObject* island_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    IslandController* controller_ = nullptr;
};

TEST_F(IslandControllerTest, PublishesTheOwnIsland) {
    EXPECT_EQ(Global::selfIsland.get(), island_->GetComponent<Island>());
}

TEST_F(IslandControllerTest, BuildOutsideTheFiveBuildingsIsLoggedAndIgnored) {
    // Every place holds a building whose bundle is not loaded: a level-up that starts
    // rebuilds its place and logs that the bundle is missing.
    auto data = std::make_shared<IslandData>();
    data->islandId = 1;
    // Five equal entries fill the indices 0 to 4, so 5 is the first index out of range and 7 lies
    // further out.
    data->buildingDataList.assign(5, IslandBuildingData{1, 1, 0});
    island_->GetComponent<Island>()->set_Data(data);
    constexpr std::string_view levelUp = "AssetBundle is not loaded (May be unloaded). IslandID:1";
    EventCenter::Invoke(EventNames::Build, island::BuildMgr::ShowBuildInfo{5, false});
    EXPECT_EQ(Mentions("Build failed.5"), 1);
    // A level-up would need frames to reach its log line, so the count of 0 means something only
    // after these have run.
    engine().RunFrames(3);
    EXPECT_EQ(Mentions(levelUp), 0);
    // Index 2 is in range: the total goes from 0 to 1, which also shows that the text searched for
    // above is the one really logged.
    EventCenter::Invoke(EventNames::Build, island::BuildMgr::ShowBuildInfo{2, true});
    engine().RunFrames(3);
    EXPECT_EQ(Mentions(levelUp), 1);
    EventCenter::Invoke(EventNames::RecoverBuilding, 7);
    engine().RunFrames(3);
    EXPECT_EQ(Mentions(levelUp), 1) << "a repair outside 0..4 is ignored";
}

TEST_F(IslandControllerTest, BuildEffectPlaysOnce) {
    EventCenter::Invoke(EventNames::BuildEffect);
    // The second event comes before any frame has run, so the first effect must already be on the
    // canvas for the controller to find it.
    EventCenter::Invoke(EventNames::BuildEffect);
    EXPECT_EQ(canvas_->GetComponents<BuildEffect>().size(), 1u);
}

TEST_F(IslandControllerTest, AttackAimsAtBuildingIdMinusOne) {
    auto fired = std::make_shared<pb::BroadcastFired>();
    // Building id 1 becomes index 0. This test gives the island no data, so the lookup finds no
    // building and the error line shows the index that was computed.
    fired->set_buildingid(1);
    fired->set_result(pb::SlotFireResultTypeDamage);
    EventCenter::Invoke(EventNames::SelfBeAttacked, fired);
    engine().RunFrame();
    EXPECT_EQ(Mentions("User has no building to attack. index:0"), 1);
}

TEST_F(IslandControllerTest, ListenersGoWithTheDisabledComponent) {
    controller_->set_enabled(false);
    // No frame runs after the disabling, so the listeners have to be gone by the time set_enabled
    // returns.
    EventCenter::Invoke(EventNames::BuildEffect);
    EXPECT_EQ(canvas_->GetComponent<BuildEffect>(), nullptr);
}

}  // namespace
}  // namespace game::test
