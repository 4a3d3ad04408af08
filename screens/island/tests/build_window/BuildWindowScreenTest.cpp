// The build window on phones with and without a notch: the window keeps clear of the
// notch at the top only, clips what slides into it, and its part items' hidden hit area
// draws nothing.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "assets/SafeAreaAdaptiver.h"
#include "engine/Screen.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "screens/island/BuildPrefabs.h"
#include "screens/island/tests/build_window/BuildWindowFixture.h"
#include "screens/island/UIBuild.h"
#include "screens/island/UIBuildPartItem.h"
#include "ui/ImageWidgets.h"

namespace game::island::test {
namespace {

class BuildWindowScreenTest : public BuildWindowTest {};

TEST_F(BuildWindowScreenTest, TheWindowKeepsClearOfTheNotchOnlyOnPhonesThatHaveOne) {
    struct Case {
        const char* name;
        bool notch;
        float top;  // the upper anchor's y
        bool clipped;
    };
    // 1125 x 2436 with an 88 px notch and a 102 px bottom inset: only the top moves.
    const Case cases[] = {{"full screen", false, 1, false}, {"notched", true, 2348.0f / 2436.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetResolution(1125, 2436);
        if (c.notch) engine::Screen::set_safeArea({0, 102, 1125, 2246});
        SafeAreaAdaptiver::Reset();
        SetIsland({1, 1, 1, 1, 1}, {});
        UIBuild& ui = Open();
        auto* rect = ui.gameObject().GetComponent<engine::ui::RectTransform>();
        ASSERT_NE(rect, nullptr);
        EXPECT_NEAR(rect->anchorMax().y, c.top, 1e-4);
        EXPECT_FLOAT_EQ(rect->anchorMax().x, 1);
        EXPECT_FLOAT_EQ(rect->anchorMin().x, 0);
        EXPECT_FLOAT_EQ(rect->anchorMin().y, 0);
        EXPECT_EQ(ui.gameObject().GetComponent<engine::ui::RectMask2D>() != nullptr, c.clipped);
        engine::Destroy(window_);
        window_ = nullptr;
        engine().RunFrame();
        engine::Screen::Reset();
    }
}

TEST_F(BuildWindowScreenTest, APartItemsHiddenHitAreaDrawsNothing) {
    SetIsland({1, 1, 1, 1, 1}, {});
    UIBuild& ui = Open();
    ASSERT_FALSE(ui.PartItems().empty());
    engine::Transform* area = ui.PartItems().front()->transform().Find("ItemContainer/Container/EmptyRaycast");
    ASSERT_NE(area, nullptr);
    EXPECT_NE(area->gameObject().GetComponent<EmptyForRaycast>(), nullptr);
    EXPECT_FALSE(area->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::island::test
