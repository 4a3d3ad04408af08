// The main scene's UI root as the login loads it, on screens of several shapes: it scales
// from the layouts' 1080 x 1920 design, matching the height on screens wider than the
// design and the width on narrower ones, so the layouts always fit across or down.

#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "features/island/scene/IslandLoader.h"
#include "features/island/scene/tests/scene/SceneFixture.h"
#include "ui/GameCanvas.h"

namespace game::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
    float match;           // the scaler's width-or-height match
    engine::Vector2 size;  // the canvas in its own units
};

class GameCanvasScalingTest : public SceneTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::Screen::SetResolution(GetParam().width, GetParam().height);
        Pack({Bundle("assets/common", {PrefabEntry("MainScene", MainSceneLoader::MainScenePath)})}, false);
        loader_ = engine::GameObject::Create("Background")->AddComponent<MainSceneLoader>();
        Await(loader_->StartRoutine(loader_->Initialize()));
    }
    void TearDown() override {
        SceneTest::TearDown();
    }
    MainSceneLoader* loader_ = nullptr;
};

TEST_P(GameCanvasScalingTest, TheCanvasScalesFromTheDesignScreenAlongItsNarrowerSide) {
    GameCanvas* canvas = Global::Canvas();
    ASSERT_NE(canvas, nullptr);
    auto* scaler = canvas->gameObject().GetComponent<engine::ui::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), GetParam().match);
    auto* root = canvas->gameObject().GetComponent<engine::ui::Canvas>();
    ASSERT_NE(root, nullptr);
    EXPECT_NEAR(root->canvasSize().x, GetParam().size.x, 0.5f);
    EXPECT_NEAR(root->canvasSize().y, GetParam().size.y, 0.5f);
    ASSERT_TRUE(canvas->Popup);
    EXPECT_NEAR(canvas->Popup->canvasSize().y, GetParam().size.y, 0.5f) << "the layers share the root's scale";
}

INSTANTIATE_TEST_SUITE_P(Screens, GameCanvasScalingTest,
                         ::testing::Values(Shape{"Design", 1080, 1920, 1, {1080, 1920}},
                                           Shape{"Tablet", 1536, 2048, 1, {1440, 1920}},
                                           Shape{"TallPhone", 1080, 2340, 0, {1080, 2340}},
                                           Shape{"SmallTallPhone", 720, 1560, 0, {1080, 2340}}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
