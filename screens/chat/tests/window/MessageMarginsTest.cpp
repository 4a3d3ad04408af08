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
#include "ui/tests/SliderMargins.h"

namespace game::test {
namespace {

class MessageMarginsTest : public MessageTest {
protected:
    void SetUp() override {
        MessageTest::SetUp();
        RegisterMessagePrefabs();
        InstallPopupCurves();
    }
};

TEST_F(MessageMarginsTest, ThePanelsMarginsGrowWithTheScreensWidth) {
    for (const SliderMarginCase& c : SliderMarginCases()) {
        SCOPED_TRACE(ScreenName(c));
        engine::Screen::SetResolution(c.width, c.height);
        engine::GameObject* tpl =
            engine::assets::PrefabRegistry::BuildTemplate(UIMessageCenter::AssetPath, "UIMessageCenter", {});
        ASSERT_NE(tpl, nullptr);
        engine::GameObject* window = engine::Instantiate(*tpl);
        window->SetActive(true);
        engine().RunFrame();
        ExpectSliderMargins(*window, "Container/SliderPanel", c);
        engine::Destroy(window);
        engine::Destroy(tpl);
        engine().RunFrame();
    }
}

}  // namespace
}  // namespace game::test
