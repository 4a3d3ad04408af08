// The message centre's sliding panel on screens of several shapes: the designed layout
// on a phone of the reference shape, the full side margins on a 3:4 tablet, and margins
// in proportion between.

#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "features/chat/message/tests/MessageFixture.h"
#include "screens/chat/UIMessageCenter.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {
namespace {

class MessageMarginsTest : public MessageTest {
protected:
    void SetUp() override {
        MessageTest::SetUp();
        RegisterMessagePrefabs();
        InstallPopupCurves();
    }
    void TearDown() override {
        MessageTest::TearDown();
    }
};

TEST_F(MessageMarginsTest, ThePanelsMarginsGrowWithTheScreensWidth) {
    struct Case {
        int width, height;
        float margin;          // left and right
        engine::Vector2 size;  // in the window's 1080 x 1920
    };
    const Case cases[] = {
        {1080, 1920, 0, {1080, 1700}},  // the reference shape: as designed
        {1200, 1800, 25.57f, {1028.87f, 1795.6f}},  // 2:3, a little over halfway to 3:4
        {1536, 2048, 46, {988, 1872}},  // 3:4: the full margins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::Screen::SetResolution(c.width, c.height);
        engine::GameObject* tpl =
            engine::assets::PrefabRegistry::BuildTemplate(UIMessageCenter::AssetPath, "UIMessageCenter", {});
        ASSERT_NE(tpl, nullptr);
        engine::GameObject* window = engine::Instantiate(*tpl);
        window->SetActive(true);
        engine().RunFrame();
        auto* slider =
            window->transform().Find("Container/SliderPanel")->gameObject().GetComponent<engine::ui::RectTransform>();
        ASSERT_NE(slider, nullptr);
        EXPECT_NEAR(slider->offsetMin().x, c.margin, 0.05f);
        EXPECT_NEAR(slider->offsetMax().x, -c.margin, 0.05f);
        // Bottom and top shrink from 110 each towards 16 and 32.
        EXPECT_NEAR(slider->rect().width, c.size.x, 0.2f);
        EXPECT_NEAR(slider->rect().height, c.size.y, 0.2f);
        engine::Destroy(window);
        engine::Destroy(tpl);
        engine().RunFrame();
    }
}

}  // namespace
}  // namespace game::test
