// The find-new-island sequence on the virtual clock: its timeline, the reward phase, the
// loads side by side, the new island, the old island's bundles released, and the holds
// it gives back however it ends (a missing cut-scene or effect, a window that cannot
// open, a map that does not load).

#include <algorithm>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Press.h"
#include "engine/ui/Selectable.h"
#include "screens/island/UIFindNewIsland.h"
#include "screens/island/tests/PassageFixture.h"
#include "state/PhysicalBtnBack.h"
#include "ui/GameCanvas.h"
#include "ui/Popup.h"
#include "ui/tests/GameWindowStage.h"

namespace game::island::test {
namespace {

// One frame of the engine's fixed test step, as a time tolerance.
constexpr double Frame = 0.05;

class FindNewIslandTest : public PassageTest {
protected:
    // Starts the sequence for island 2, whose bundle takes 3 s to come, up to the open
    // new-island window.
    UIWin* RunToNewIslandWindowWithASlowBundle() {
        PackAll({"island_2"});
        WriteCdn({IslandBundle("island_2")});
        server_->Inject("GET", CdnPath("island_2-v1"), devserver::Fault::Delay(3.0));
        mgr_->TryFindNewIsland(Next(0));
        return RunToNewIslandWindow();
    }
    // Starts the sequence and confirms the new-island window once it is open.
    void PlayToEnd(std::shared_ptr<pb::PlanetOperationRsp> rsp) {
        mgr_->TryFindNewIsland(rsp);
        UIWin* win = RunToNewIslandWindow();
        ASSERT_NE(win, nullptr);
        static_cast<UIFindNewIsland*>(win)->OnConfirmBtnClick();
        RunToEnd();
    }
};

TEST_F(FindNewIslandTest, TheTimelineRunsFromTheRewardBoxToTheNewIsland) {
    PackAll();
    // The island being left is loaded, as the game loads it at login.
    AssetBundleManager::Load("island_1");
    AssetBundleManager::Load("ui_island_1");
    RunUntil([] { return AssetBundleManager::GetLoaded("island_1") && AssetBundleManager::GetLoaded("ui_island_1"); });
    ASSERT_EQ(Count("island_1"), 1);
    const double start = engine::Time::timeAsDouble();
    mgr_->TryFindNewIsland(Next());
    engine().RunFrame();
    EXPECT_FALSE(states_->ContentEnabled().Value()) << "content stays disabled for the whole sequence";
    EXPECT_FALSE(states_->UnderPopupEnabled().Value());
    EXPECT_FALSE(mgr_->IsPlayingFindIsland()) << "the reward phase is not the passage yet";

    UIWin* win = RunToNewIslandWindow();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(mgr_->IsPlayingFindIsland());
    EXPECT_TRUE(Services::Get<IIsland>().IsPlayingFindIsland());
    EXPECT_TRUE(PhysicalBtnBack::IsDisableBackButton()) << "the back key is quiet meanwhile";
    // The three loads ran side by side from the start of the passage.
    for (const char* load : {"Begin LoadIslandResource", "Begin LoadAerialMapResource", "Begin LoadCutscenesAsset"})
        EXPECT_NEAR(At(load), At("Begin DisplayFindIsland"), Frame) << load;
    engine().RunFor(2);
    EXPECT_TRUE(Window(WinID::UINewIsland)) << "the window waits for the player";
    EXPECT_TRUE(states_->InputEnabled().Value()) << "the player confirms the window";
    static_cast<UIFindNewIsland*>(win)->OnConfirmBtnClick();
    RunToEnd();

    // Reward phase: the build UI hides, the effect 0.5 s later, the box 0.8 s after that.
    EXPECT_EQ(Events("BuildEffect"), 1);
    EXPECT_NEAR(At("BuildEffect") - start, 0.5, 2 * Frame);
    EXPECT_NEAR(At("Reward box") - At("BuildEffect"), 0.8, Frame);
    EXPECT_LE(At("End TryDisplayPlanetUpgradeReward"), At("Begin DisplayFindIsland"));
    // The passage: sky (camera FindNewIsland), 0.25 s, clouds 0.5 s, the map's close
    // (camera Main), the island anew, "NewIsland", 0.2 s + 0.2 s, the island shows.
    const double sky = At("Begin PlayPassIsland 1") - At("Begin PlayPassIsland 0");
    EXPECT_NEAR(sky, rig_->seconds, Frame);
    EXPECT_NEAR(At("Begin PlayPassIsland 2") - At("Begin PlayPassIsland 1"), 0.75, 2 * Frame);
    EXPECT_NEAR(At("NewIsland") - At("Begin PlayPassIsland 2"), rig_->seconds, 2 * Frame);
    EXPECT_NEAR(At("End PlayPassIsland") - At("NewIsland"), 0.4, 2 * Frame);
    EXPECT_NEAR(At("End DisplayFindIsland") - At("findHandler.Finish()"), 1.2 + rig_->seconds, 2 * Frame);
    EXPECT_EQ(Events("NewIsland"), 1);
    EXPECT_EQ(Events("HideNewIslandPanel"), 1);
    EXPECT_EQ(rig_->Statuses(), (std::vector<CameraStatus>{CameraStatus::FinishIslandShare, CameraStatus::FindNewIsland,
                                                           CameraStatus::Main, CameraStatus::Build, CameraStatus::Wheel}));
    // The new island, the window gone, the old island's bundles released.
    EXPECT_EQ(Global::islandData->islandId, 2);
    EXPECT_FALSE(Window(WinID::UINewIsland));
    EXPECT_FALSE(Traced("Progress window")) << "island 2's bundles were loaded when the player confirmed";
    EXPECT_EQ(Count("island_1"), 0);
    EXPECT_EQ(Count("ui_island_1"), 0);
    EXPECT_GE(Count("island_2"), 1) << "the next island's bundles stay loaded";
    EXPECT_TRUE(tasks_->IsTaskInvoke("PassIslandPreAuthority") || tasks_->QueuedCount() == 0);
    EXPECT_FALSE(Services::Get<IIsland>().IsPlayingFindIsland());
    ExpectReleased();
}

TEST_F(FindNewIslandTest, AnswersWithoutARewardGoStraightToTheNewIslandWindow) {
    PackAll();
    struct Case {
        const char* name;
        int rewards;
        bool extra;
    };
    for (const Case& c : {Case{"an empty reward list", 0, true}, Case{"no extra", 0, false}}) {
        SCOPED_TRACE(c.name);
        events_.clear();
        Global::islandData->islandId = 1;
        PlayToEnd(Next(c.rewards, c.extra));
        EXPECT_EQ(Events("BuildEffect"), 0) << "no build-done effect";
        EXPECT_FALSE(Traced("Begin DisplayPassIslandReward"));
        EXPECT_FALSE(Traced("Begin TryDisplayPlanetUpgradeReward")) << "no planet-upgrade request";
        EXPECT_EQ(Events("NewIsland"), 1);
        ExpectReleased();
    }
}

TEST_F(FindNewIslandTest, TheNextIslandNeverPassesTheLastOne) {
    PackAll();
    Global::islandData->islandId = 3;  // the last of three
    mgr_->TryFindNewIsland(Next(0));
    ASSERT_NE(RunToNewIslandWindow(), nullptr);
    for (int i = 0; i < 300 && mgr_->IslandLoaderProgress() < 1; ++i) engine().RunFrame();
    EXPECT_EQ(mgr_->IslandLoaderProgress(), 1.0f) << "island 3 is the one loaded, not island 4";
    EXPECT_EQ(Count("island_4"), 0);
}

TEST_F(FindNewIslandTest, BundlesStillLoadingShowTheProgressWindowUntilTheyAreThere) {
    UIWin* win = RunToNewIslandWindowWithASlowBundle();
    ASSERT_NE(win, nullptr);
    static_cast<UIFindNewIsland*>(win)->OnConfirmBtnClick();
    for (int i = 0; i < 600 && !Window(WinID::UINewIslandProgress); ++i) engine().RunFrame();
    EXPECT_TRUE(Window(WinID::UINewIslandProgress));
    EXPECT_LT(mgr_->IslandLoaderProgress(), 1.0f);
    RunToEnd();
    EXPECT_TRUE(Traced("Progress window"));
    EXPECT_FALSE(Window(WinID::UINewIslandProgress)) << "closed once the island had loaded";
    EXPECT_EQ(Global::islandData->islandId, 2);
    ExpectReleased();
}

// The progress window carries no popup of its own: the passage that shows it holds what
// lies under the popups, so a press beside it, at a corner or on what lies under it, lands
// on the canvas's under-popup blocker or the passage's own windows over it (the progress,
// and the new-island window it opens over); once the passage is over the screen takes it
// again.
TEST_F(FindNewIslandTest, APressBesideTheProgressWindowReachesNothingThePassageHolds) {
    engine::GameObject* canvas = game::test::MakeMainGameCanvas();
    auto* root = canvas->GetComponent<GameCanvas>();
    int pressed = 0;
    engine::GameObject* under = engine::GameObject::Create("Under", &root->Content->transform());
    under->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    under->AddComponent<engine::ui::Image>();
    under->AddComponent<engine::ui::Button>()->onClick().AddListener([&pressed] { ++pressed; });
    UIWin* win = RunToNewIslandWindowWithASlowBundle();
    ASSERT_NE(win, nullptr);
    // A player confirms once the window takes a finger.
    for (int i = 0; i < 600 && !states_->InputEnabled().Value(); ++i) engine().RunFrame();
    static_cast<UIFindNewIsland*>(win)->OnConfirmBtnClick();
    for (int i = 0; i < 600 && !Window(WinID::UINewIslandProgress); ++i) engine().RunFrame();
    UIWin* progress = Window(WinID::UINewIslandProgress);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->gameObject().GetComponent<Popup>(), nullptr);
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const auto held = [&](const engine::GameObject* hit) {
        return hit && (hit == root->disableUnderPopup() || hit->transform().IsChildOf(progress->transform()) ||
                       hit->transform().IsChildOf(win->transform()));
    };
    const std::vector<engine::Vector2> presses = {{1, 1}, {w - 1, 1}, {1, h - 1}, {w - 1, h - 1},
                                                   engine::ui::ScreenCenterOf(*under)};
    for (const engine::Vector2& at : presses) {
        const engine::ui::PressReach reach = engine::ui::ReachAt(at);
        EXPECT_TRUE(held(reach.hit.get()))
            << "a press at " << at.x << "," << at.y << " lands on " << (reach.hit ? reach.hit->name() : "nothing");
        engine::ui::ClickAt(at);
    }
    EXPECT_TRUE(root->disableUnderPopup()->activeInHierarchy());
    EXPECT_EQ(pressed, 0);
    RunToEnd();
    EXPECT_TRUE(engine::ui::ReachAt({1, 1}).Reaches(*under));
    engine::Destroy(canvas);
}

TEST_F(FindNewIslandTest, MissingCutScenesAndEffectAreSkippedAndEveryHoldIsReleased) {
    PackAll({"NewIsland/Seagull", "Cloud/SkyCloud", "NewIsland/NewIslandEffect"});
    PlayToEnd(Next());
    EXPECT_EQ(Events("NewIsland"), 1);
    EXPECT_EQ(Global::islandData->islandId, 2);
    ExpectReleased();
}

TEST_F(FindNewIslandTest, ANewIslandWindowThatCannotOpenGoesOnAsIfConfirmed) {
    PackAll({"NewIsland/UINewIsland"});
    mgr_->TryFindNewIsland(Next(0));
    RunToEnd();
    EXPECT_FALSE(Traced("Progress window"));
    EXPECT_EQ(Events("NewIsland"), 1);
    ExpectReleased();
}

TEST_F(FindNewIslandTest, AMapThatFailsToLoadSkipsTheMapPartOnly) {
    PackAll();  // the map's window asset is not packed
    PlayToEnd(Next(0));
    EXPECT_EQ(mgr_->AerialMapView(), nullptr);
    EXPECT_FALSE(Traced("Map passage"));
    EXPECT_TRUE(Traced("End LoadAerialMapResource"));
    EXPECT_EQ(Events("NewIsland"), 1) << "the map's close still released the wait";
    ExpectReleased();
}

TEST_F(FindNewIslandTest, IsMarkAsksForTheRatingOnlyWhenSet) {
    PackAll();
    for (bool mark : {false, true}) {
        SCOPED_TRACE(mark);
        Global::islandData->islandId = 1;
        PlayToEnd(Next(0, true, mark));
        EXPECT_EQ(Traced("Rating"), mark);
        ExpectReleased();
    }
}

TEST_F(FindNewIslandTest, ASecondNextWhilePlayingIsIgnoredAndAManagerGoneMidWayReleasesItsHolds) {
    PackAll();
    mgr_->TryFindNewIsland(Next(0));
    ASSERT_NE(RunToNewIslandWindow(), nullptr);
    mgr_->TryFindNewIsland(Next(0));
    const auto begins = std::count_if(mgr_->Trace().begin(), mgr_->Trace().end(),
                                      [](const auto& step) { return step.second == "Begin DisplayFindIsland"; });
    EXPECT_EQ(begins, 1);
    engine::Destroy(mgr_);
    engine().RunFor(1);
    EXPECT_TRUE(states_->ContentEnabled().Value());
    EXPECT_TRUE(states_->InputEnabled().Value());
    EXPECT_TRUE(states_->UnderPopupEnabled().Value());
    EXPECT_FALSE(Services::Get<IIsland>().IsPlayingFindIsland());
}

}  // namespace
}  // namespace game::island::test
