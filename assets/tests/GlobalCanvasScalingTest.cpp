// The global canvas that the top tips and loading covers sit on scales as the game canvas
// does: from the 1080 x 1920 design, along the screen's narrower side.

#include <string>

#include "assets/AssetsStartup.h"
#include "assets/tests/AssetsFixture.h"
#include "engine/Screen.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"

namespace game::test {
namespace {

// Builds the global canvas from its registered prefab at three resolutions and compares the
// scaler's match value and the resulting canvas size. The prefabs are registered in SetUp, before
// a test asks the registry for a template.
class GlobalCanvasScalingTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        RegisterAssetPrefabs();
    }
    void TearDown() override {
        AssetsTest::TearDown();
    }
};

TEST_F(GlobalCanvasScalingTest, TheCanvasMatchesTheScreensNarrowerSide) {
    struct Case {
        int width, height;
        float match;
        engine::Vector2 size;
    };
    // The design ratio is 1080 / 1920 = 0.5625. 1536 x 2048 is wider (0.75), so height is matched:
    // 1920 / 2048 = 0.9375 and 1536 * 0.9375 = 1440. 1080 x 2340 is taller, so width is matched at
    // scale 1 and the extra height remains. 720 x 1280 has exactly the design ratio and counts as
    // height matched.
    const Case cases[] = {{1536, 2048, 1, {1440, 1920}}, {1080, 2340, 0, {1080, 2340}}, {720, 1280, 1, {1080, 1920}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The resolution is set before the template is built and instantiated, so both steps
        // already see this case's screen.
        engine::Screen::SetResolution(c.width, c.height);
        std::string error;
        engine::GameObject* tpl = engine::assets::PrefabRegistry::BuildTemplate("Common/GlobalCanvas", "GlobalCanvas",
                                                                                nlohmann::json::object(), &error);
        ASSERT_NE(tpl, nullptr) << error;
        engine::GameObject* canvas = engine::Instantiate(*tpl);
        auto* scaler = canvas->GetComponent<engine::ui::CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight(), c.match);
        EXPECT_NEAR(canvas->GetComponent<engine::ui::Canvas>()->canvasSize().x, c.size.x, 0.5f);
        EXPECT_NEAR(canvas->GetComponent<engine::ui::Canvas>()->canvasSize().y, c.size.y, 0.5f);
        engine::Destroy(canvas);
    }
}

}  // namespace
}  // namespace game::test
