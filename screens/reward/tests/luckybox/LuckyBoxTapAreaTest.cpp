// The lucky box's full-window tap is an invisible hit area: it draws nothing over the box
// and still takes the taps that move the box on.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "screens/reward/UILuckyBox.h"
#include "screens/reward/tests/RewardWindowsFixture.h"
#include "ui/ImageWidgets.h"

namespace game::test {
namespace {

class LuckyBoxTapAreaTest : public RewardWindowsTest {};

TEST_F(LuckyBoxTapAreaTest, TheFullWindowTapDrawsNothingAndTakesTaps) {
    std::string error;
    engine::GameObject* tpl = engine::assets::PrefabRegistry::BuildTemplate("DynamicModules/GuardCard/UILuckyBox",
                                                                            "UILuckyBox", nlohmann::json::object(), &error);
    ASSERT_NE(tpl, nullptr) << error;
    engine::Transform* tap = tpl->transform().Find("EmptyForRaycast");
    ASSERT_NE(tap, nullptr);
    auto* area = tap->gameObject().GetComponent<EmptyForRaycast>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->raycastTarget());
    EXPECT_EQ(tap->gameObject().GetComponent<engine::ui::Image>(), nullptr) << "no picture over the box";
    EXPECT_NE(tap->gameObject().GetComponent<engine::ui::Button>(), nullptr);
}

}  // namespace
}  // namespace game::test
