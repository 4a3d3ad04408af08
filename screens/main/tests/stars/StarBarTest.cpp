// The star counters: plain and card flights into a bar (landings, the count, sounds,
// early closing), the scene star that the island's level-ups send to the main screen's
// icon, and the plain count's animation.

#include <gtest/gtest.h>

#include "assets/tests/AssetsFixture.h"
#include "assets/tests/PlayedSounds.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/island/scene/IslandScenePrefabs.h"
#include "features/island/scene/RaidPieces.h"
#include "features/main/IFlyTargets.h"
#include "screens/main/StarBar.h"
#include "state/Global.h"

namespace game::test {
namespace {

// Keeps the full list of registered keys but only the latest transform and callback, so a second
// registration would show up as an extra key. The icon test compares the whole list for that
// reason.
class RecordingTargets final : public IFlyTargets {
public:
    void RegisterTarget(const std::string& propName, engine::Transform* trans, std::function<void()> arrive) override {
        keys.push_back(propName);
        target = trans;
        onArrive = std::move(arrive);
    }
    std::vector<std::string> keys;
    engine::Transform* target = nullptr;
    std::function<void()> onArrive;
};

engine::GameObject& Ui(const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({40, 40});
    return *go;
}

// Prepares packed assets, a GameAssets object and a star count of 10 for the tests below. The
// services and the count are set before a test builds its objects, because the components read
// them as soon as they are added.
class StarsTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        IslandScenePrefabs::Register();
        Pack({Bundle("assets/island", {{{"name", "StarFly"}, {"kind", "Prefab"}, {"prefab", StarFly::AssetPath}}})});
        // Real clips: a landing sound stays on for a while, so close landings share it.
        Pack({Bundle("lz4_audios", json::array({ClipEntry(StarBar::LandSound, StarBar::LandSoundSeconds),
                                                ClipEntry(StarBar::DropSound, 0.2f)}))},
             false);
        LoadManifest();
        engine::GameObject::Create("GameManager")->AddComponent<GameAssets>();
        // Provided under this fixture as owner, the same key that TearDown uses to withdraw it. It
        // has to be there before StarGain is added, since the icon test expects the registration
        // right after AddComponent.
        Services::Provide<IFlyTargets>(targets_, this);
        // The expected totals in the tests start from this 10: two landed stars give 12, three
        // give 13.
        Global::userData->Star()->ForceResumeValue(10);
    }
    void TearDown() override {
        // The recorder is a member of the fixture and dies with it, so its service entry goes
        // first.
        Services::RemoveAllFor(this);
        AssetsTest::TearDown();
    }
    // A bar as the window assets lay it out.
    StarBar& MakeBar() {
        engine::GameObject& root = Ui("StarBar", nullptr);
        // Two objects are named "Star", one inside the other: the outer holds the number and the
        // template, the inner only the animator.
        engine::GameObject& star = Ui("Star", &root.transform());
        Ui("Num", &star.transform()).AddComponent<engine::ui::Text>();
        Ui("Star", &star.transform()).AddComponent<engine::anim::Animator>();
        Ui("StarPrefab", &star.transform());
        // The component goes on last, when its children exist. Nothing hands it the number text,
        // yet the first test finds starNumText() set at once.
        return *root.AddComponent<StarBar>();
    }
    std::int64_t Stars() const { return Global::userData->Star()->Value(); }
    // Runs the engine until the routine has ended, so the checks after it see the final state. A
    // test that must step in halfway starts the routine itself.
    void Await(engine::RoutineHost& host, engine::Routine routine) {
        engine::RoutineHandle h = host.StartRoutine(std::move(routine));
        RunUntil([&] { return !h.IsRunning(); });
    }

    PlayedSounds sounds_;
    RecordingTargets targets_;
};

TEST_F(StarsTest, ABarShowsTheCountAndFollowsItsChanges) {
    StarBar& bar = MakeBar();
    ASSERT_NE(bar.starNumText(), nullptr);
    EXPECT_EQ(bar.starNumText()->text(), "10");
    Global::userData->Star()->ForceResumeValue(12);
    EXPECT_EQ(bar.starNumText()->text(), "12");
}

TEST_F(StarsTest, PlainFlightsLandOneStarEachAndNothingForNoneOrZero) {
    StarBar& bar = MakeBar();
    // A null parameter and a count of zero both have to end the routine by themselves; otherwise
    // Await would go on waiting. The count stays at 10 and no sound is played.
    Await(bar, bar.ShowStarFly(nullptr));
    Await(bar, bar.ShowStarFly(std::make_shared<StarFlyForUIParam>(engine::Vector3{}, 0, 1)));
    EXPECT_EQ(Stars(), 10);
    EXPECT_EQ(sounds_.played().size(), 0u);
    Await(bar, bar.ShowStarFly(std::make_shared<StarFlyForUIParam>(engine::Vector3{1, 2, 0}, 2, 0.5f)));
    EXPECT_EQ(Stars(), 12);
    EXPECT_EQ(bar.starNumText()->text(), "12");
    EXPECT_EQ(sounds_.Count(StarBar::LandSound), 2) << "a second apart";
    EXPECT_EQ(bar.flyingCount(), 0u);
    EXPECT_EQ(bar.FlyDoneNum, 0) << "plain flights do not count";
}

TEST_F(StarsTest, ACardFlightEndsAfterItsLastStarLanded) {
    StarBar& bar = MakeBar();
    // The 7 is a marker that tells two empty cases apart: a card that is not new leaves it
    // untouched, while a new card without positions still resets it to 0.
    bar.FlyDoneNum = 7;
    Await(bar, bar.ShowCardStarFly({{0, 0, 0}}, false, 1.2f, 0.1f));
    EXPECT_EQ(bar.FlyDoneNum, 7) << "not a new card: nothing flies";
    Await(bar, bar.ShowCardStarFly({}, true, 1.2f, 0.1f));
    EXPECT_EQ(bar.FlyDoneNum, 0);

    Await(bar, bar.ShowCardStarFly({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, true, 1.2f, 0.1f));
    EXPECT_EQ(bar.FlyDoneNum, 3);
    EXPECT_EQ(Stars(), 13);
    EXPECT_EQ(sounds_.Count(StarBar::DropSound), 3) << "every card star drops with a sound";
    EXPECT_EQ(sounds_.Count(StarBar::LandSound), 1) << "close landings: one landing sound";
}

TEST_F(StarsTest, ClosingDuringACardFlightTakesTheStarsBackAndTellsHowManyLanded) {
    StarBar& bar = MakeBar();
    // Started without Await, so that the test can close the bar while stars are still in the air.
    engine::RoutineHandle h = bar.StartRoutine(bar.ShowCardStarFly({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, true, 1.2f, 0.6f));
    // Stops at the first landing. The wider 0.6 in the call, against 0.1 in the test above, leaves
    // other stars flying at this moment.
    RunUntil([&] { return bar.FlyDoneNum == 1; });
    EXPECT_GT(bar.flyingCount(), 0u);
    bar.gameObject().SetActive(false);  // the window closes: its flights stop
    bar.RecycleAllGo();
    EXPECT_EQ(bar.flyingCount(), 0u);
    EXPECT_EQ(bar.FlyDoneNum, 1);
    EXPECT_FALSE(h.IsRunning());
    // Only the landed star is counted, 10 + 1; the stars taken back add nothing.
    EXPECT_EQ(Stars(), 11);
}

TEST_F(StarsTest, TheIconSendsASceneStarWhenAnIslandStarFliesAndCountsIt) {
    engine::GameObject& icon = Ui("StarIcon", nullptr);
    icon.AddComponent<engine::anim::Animator>();
    auto* gain = icon.AddComponent<StarGain>();
    EXPECT_EQ(targets_.keys, std::vector<std::string>{"star"});
    EXPECT_EQ(targets_.target, &icon.transform());
    int completed = 0;
    EventCenter::AddListener(EventNames::StarFlyComplete, [&] { ++completed; }, this);
    EventCenter::Invoke(EventNames::StarFly, engine::Vector3{3, 0, 0});
    RunUntil([&] { return completed == 1; });
    EXPECT_EQ(Stars(), 11);
    EXPECT_EQ(sounds_.Count(StarBar::LandSound), 1);
    // Three more seconds give a second completion the time to show up, and the scene star the time
    // to leave activeCount at 0.
    engine().RunFor(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(StarFly::activeCount, 0);
    (void)gain;
    // The listener holds the local `completed` by reference, so it must be gone before the test
    // returns.
    EventCenter::RemoveAll();
}

TEST_F(StarsTest, APlainCountAnimatesForItsChangesOnly) {
    engine::GameObject& go = Ui("Count", nullptr);
    auto* text = go.AddComponent<engine::ui::Text>();
    auto* animator = go.AddComponent<engine::anim::Animator>();
    go.AddComponent<UIStar>();
    EXPECT_EQ(text->text(), "10");
    EXPECT_FALSE(animator->enabled()) << "shown without the animation";
    Global::userData->Star()->ForceResumeValue(11);
    EXPECT_EQ(text->text(), "11");
    // The text follows the change at once, but the animator is checked only after a frame has run.
    engine().RunFrame();
    EXPECT_TRUE(animator->enabled());
    // The extra 0.1 s carries the run past the end of the animation, so the check does not fall on
    // its last frame.
    engine().RunFor(UIStar::AnimSeconds + 0.1);
    EXPECT_FALSE(animator->enabled());
}

}  // namespace
}  // namespace game::test
