// The purchase notes and the how-to guide are the plainest windows: static content that
// their close button closes.

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "screens/shop/tests/ShopWindowFixture.h"
#include "ui/UISimpleRuleWin.h"

namespace game::shop::test {
namespace {

class LocalPayStaticPanels : public ShopWindowTest {};

TEST_F(LocalPayStaticPanels, TheCloseButtonClosesEachPanel) {
    for (WinID id : {WinID::UIUpayPurchaseNotesPanel, WinID::UIUpayGuidePanel}) {
        SCOPED_TRACE(static_cast<int>(id));
        auto* panel = OpenNow<UISimpleWin>(id);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->IsOpened());
        engine::Transform* close = panel->transform().Find("CloseBtn");
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(engine::ui::Click(close->gameObject()));
        Frames(30);
        EXPECT_FALSE(windows_->IsWinOpened(id));
    }
}

}  // namespace
}  // namespace game::shop::test
