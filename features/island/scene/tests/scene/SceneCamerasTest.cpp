// The main scene's camera rig as the login loads it: the wheel and island cameras follow
// the bottom navigation's scroll to their own pages, and every camera keeps its
// horizontal view on tall screens.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "assets/CameraOffseter.h"
#include "core/Config.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "features/island/scene/IslandLoader.h"
#include "features/island/scene/tests/scene/SceneFixture.h"
#include "state/GameCamera.h"
#include "state/INavigation.h"

namespace game::test {
namespace {

// The pages stand still at `progress` until a test scrolls them.
class ScrolledNavigation final : public INavigation {
public:
    float progress = 0.5f;
    // Exact comparison works because 0.5 and 0.75 have exact float values. A scroll between pages,
    // such as 0.625, is on neither.
    bool IsOnWheelPage() override { return progress == 0.5f; }
    bool IsOnBuildPage() override { return progress == 0.75f; }
    NavigationPageIndex CurrentPageIndex() override {
        // Pages lie a quarter apart: 0.25 gives 1 and 0.75 gives 3. Half way, 0.625 * 4 = 2.5,
        // lround rounds away from zero and gives 3.
        return static_cast<NavigationPageIndex>(static_cast<int>(std::lround(progress * 4)));
    }
    float CurrentTotalProgress() override { return progress; }
    void JumpToAssignedPage(NavigationPageIndex, SelectPageChangeSceneType) override {}
    void ShowNaviationPage(bool, bool) override {}
    void Scroll(float p) {
        // Stored before the event goes out, so a listener that asks for CurrentTotalProgress reads
        // the value it was just told.
        progress = p;
        INavigation::OnProgressValueChanged.Invoke(p);
    }
};

class SceneCamerasTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Provided before a test loads the scene, so anything that looks up INavigation while
        // loading finds this one, standing at 0.5.
        Services::Provide<INavigation>(navigation_, this);
        Pack({Bundle("assets/common", {PrefabEntry("MainScene", MainSceneLoader::MainScenePath)})}, false);
    }
    void TearDown() override {
        SceneTest::TearDown();
    }

    // Loads the scene the way the login does and lets the rig reach its first status.
    engine::Transform& LoadScene() {
        auto* loader = engine::GameObject::Create("Background")->AddComponent<MainSceneLoader>();
        Await(loader->StartRoutine(loader->Initialize()));
        EXPECT_NE(loader->go(), nullptr);
        engine::Transform* rig = loader->go()->transform().Find(IslandScenePrefabs::CameraRigName);
        EXPECT_NE(rig, nullptr);
        // Global::Camera() may still be null at first, so it is tested before IsPlaying is called
        // on it.
        RunUntil([] { return Global::Camera() && !Global::Camera()->IsPlaying(); });
        return *rig;
    }
    // Returns null both for a missing child and for a child without a camera, so callers have to
    // check the result.
    static engine::Camera* Cam(engine::Transform& rig, const char* name) {
        engine::Transform* go = rig.Find(name);
        return go ? go->gameObject().GetComponent<engine::Camera>() : nullptr;
    }

    ScrolledNavigation navigation_;
};

struct ScrollCase {
    float progress;
    bool wheelRenders, islandRenders;
    engine::Rect wheelRect, islandRect;  // checked only for a camera that renders
};

// One loaded rig is scrolled through the cases in turn, so each case also has to undo what the one
// before it set.
TEST_F(SceneCamerasTest, TheWheelAndIslandCamerasFollowTheScrollToTheirOwnPages) {
    engine::Transform& rig = LoadScene();
    engine::Camera* wheel = Cam(rig, "WheelCamera");
    engine::Camera* island = Cam(rig, "IslandCamera");
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(island, nullptr);
    for (const char* name : {"WheelCamera", "IslandCamera"})
        EXPECT_NE(rig.Find(name)->gameObject().GetComponent<CameraOffseter>(), nullptr) << name;
    // The dynamic camera has no offseter, as it is not tied to a page.
    EXPECT_EQ(rig.Find("DynamicCamera")->gameObject().GetComponent<CameraOffseter>(), nullptr);
    EXPECT_TRUE(wheel->enabled()) << "the rig's first status shows the wheel page";

    EventCenter::Invoke(EventNames::GameStart);
    const ScrollCase cases[] = {
        {0.5f, true, false, {0, 0, 1, 1}, {}},
        {0.75f, false, true, {}, {0, 0, 1, 1}},
        // Half way: the wheel keeps the left part of the screen, the island the right.
        {0.625f, true, true, {0, 0, 0.5f, 1}, {0.5f, 0, 0.5f, 1}},
        {0.25f, false, false, {}, {}},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE("progress " + std::to_string(c.progress));
        navigation_.Scroll(c.progress);
        EXPECT_EQ(wheel->enabled(), c.wheelRenders);
        EXPECT_EQ(island->enabled(), c.islandRenders);
        // The edge between the two views may be off by up to 3 percent of the screen, but the
        // height must match exactly.
        const auto near = [](engine::Rect a, engine::Rect b) {
            return std::fabs(a.x - b.x) < 0.03f && std::fabs(a.width - b.width) < 0.03f && a.height == b.height;
        };
        if (c.wheelRenders) {
            EXPECT_TRUE(near(wheel->rect(), c.wheelRect)) << wheel->rect().x << " " << wheel->rect().width;
        }
        if (c.islandRenders) {
            EXPECT_TRUE(near(island->rect(), c.islandRect)) << island->rect().x << " " << island->rect().width;
        }
        // 0.625 has an exact float value, so the equality picks out the half-way case. The turn
        // has begun there but is not complete.
        if (c.progress == 0.625f) {
            const float turn = wheel->transform().localEulerAngles().y;
            EXPECT_GT(turn, 0) << "the wheel camera turns as its page leaves";
            EXPECT_LT(turn, 90);
        }
    }

    // An attack's view turns both off, whatever the scroll.
    navigation_.Scroll(0.5f);
    // The scroll back to 0.5 has just switched the wheel camera on again. After the last case both
    // were off already, and these checks would have passed without the status doing anything.
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::AttackTarget);
    EXPECT_FALSE(wheel->enabled());
    EXPECT_FALSE(island->enabled());
}

TEST_F(SceneCamerasTest, EveryRigCameraWidensOnTallScreensOnly) {
    const float fov = 40;  // the rig's authored field of view
    constexpr float kRad = 3.14159265f / 180;
    const engine::Vector2 reference = Config::ReferenceResolution;
    struct Case {
        int w, h;
        float expectedTan;
    };
    const Case cases[] = {
        {1080, 1920, std::tan(fov / 2 * kRad)},  // as wide as the reference: unchanged
        {900, 1950, std::tan(fov / 2 * kRad) * (1950.0f / 900) / (reference.y / reference.x)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Set before loading, so the rig comes up with this screen size already in force.
        engine::Screen::SetResolution(c.w, c.h);
        engine::Transform& rig = LoadScene();
        for (const char* name : {"WheelCamera", "IslandCamera", "DynamicCamera"}) {
            engine::Camera* cam = Cam(rig, name);
            ASSERT_NE(cam, nullptr) << name;
            // Tangents are compared, not angles, because the view's width grows in proportion to
            // the tangent.
            EXPECT_NEAR(std::tan(cam->fieldOfView() / 2 * kRad), c.expectedTan, 1e-4) << name;
        }
        // Removes the whole scene from its root, not just the rig, and the frame lets that finish.
        // Otherwise the next case would load a second scene beside this one.
        engine::Destroy(&rig.root().gameObject());
        engine().RunFrame();
    }
}

}  // namespace
}  // namespace game::test
