// The reward icon as the game builds it: the highlight behind the picture spins in the
// screen's plane at its own pace, by game time, while the picture stays upright.

#include <cmath>

#include "assets/ItemMotion.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "ui/ImageWidgets.h"
#include "ui/WidgetPrefabs.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

class RewardIconPrefabTest : public WidgetsTest {};

TEST_F(RewardIconPrefabTest, TheHighlightSpinsByGameTimeAndThePictureDoesNot) {
    RegisterWidgetPrefabs();
    std::string error;
    engine::GameObject* tmpl = engine::assets::PrefabRegistry::BuildTemplate(SimplePropImageItem::PrefabPath,
                                                                             "SimplePropImageItem", nullptr, &error);
    ASSERT_NE(tmpl, nullptr) << error;
    engine::GameObject* icon = engine::Instantiate(*tmpl);
    engine::Transform* light = icon->transform().Find("Light");
    engine::Transform* picture = icon->transform().Find("Icon");
    ASSERT_TRUE(light && picture);
    auto* spin = light->gameObject().GetComponent<ItemRotate>();
    ASSERT_NE(spin, nullptr);
    EXPECT_FLOAT_EQ(spin->rotateSpeed, 120);

    engine().RunFrame();
    const float from = light->localEulerAngles().z;
    const float start = engine::Time::time();
    engine().RunFrames(20);
    const float elapsed = engine::Time::time() - start;
    ASSERT_GT(elapsed, 0);
    EXPECT_NEAR(std::remainder(light->localEulerAngles().z - from - 120 * elapsed, 360.0f), 0, 0.01f);
    EXPECT_FLOAT_EQ(light->localEulerAngles().x, 0);
    EXPECT_FLOAT_EQ(light->localEulerAngles().y, 0);
    EXPECT_EQ(picture->localEulerAngles(), (engine::Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace game::test
