// The purchase notes and the how-to guide are the plainest windows: static content that
// their close button closes.

#include <gtest/gtest.h>

#include <utility>

#include "core/LanguageController.h"
#include "core/tests/TextPacks.h"
#include "engine/Transform.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "engine/ui/EventSystem.h"
#include "screens/shop/tests/ShopWindowFixture.h"
#include "ui/UISimpleRuleWin.h"

namespace game::shop::test {
namespace {

// Opens the two static payment windows by their ids and checks that each shows its own served
// English text and closes from its button. Both run on the shared shop window fixture and are
// handled through the common simple-window type, so one loop body serves both.
class LocalPayStaticPanels : public ShopWindowTest {};

// Each panel reads its own content from the shipped pack; the screen check finds neither
// empty.
TEST_F(LocalPayStaticPanels, EachPanelReadsItsContent) {
    const auto texts = game::test::ServedEnglishTexts();
    for (const auto& [id, key] : {std::pair{WinID::UIUpayPurchaseNotesPanel, "UIUpayPurchaseNotesPanel.Content"},
                                  std::pair{WinID::UIUpayGuidePanel, "UIUpayGuidePanel.Content"}}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(texts.contains(key));
        // The text goes into the dictionary before the window opens, so it is there when the label
        // looks it up.
        LanguageController::Instance()->LanguageDict()[key] = texts.at(key);
        auto* panel = OpenNow<UISimpleWin>(id);
        ASSERT_NE(panel, nullptr);
        Frames(2);
        engine::Transform* content = panel->transform().Find("Content");
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(content->gameObject().GetComponent<engine::ui::Text>()->text(), texts.at(key));
        // Other kinds of label fault are passed over here; only a label shown empty fails the
        // test.
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&panel->gameObject(), {}))
            EXPECT_NE(fault.what, "is shown empty") << fault.path;
        // The first window is closed and given 30 frames to go before the second one opens.
        windows_->CloseWin(id);
        Frames(30);
    }
}

TEST_F(LocalPayStaticPanels, TheCloseButtonClosesEachPanel) {
    for (WinID id : {WinID::UIUpayPurchaseNotesPanel, WinID::UIUpayGuidePanel}) {
        SCOPED_TRACE(static_cast<int>(id));
        auto* panel = OpenNow<UISimpleWin>(id);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->IsOpened());
        engine::Transform* close = panel->transform().Find("CloseBtn");
        ASSERT_NE(close, nullptr);
        // The click goes to the button object, so a button that is not wired to the close fails
        // here.
        EXPECT_TRUE(engine::ui::Click(close->gameObject()));
        Frames(30);
        EXPECT_FALSE(windows_->IsWinOpened(id));
    }
}

}  // namespace
}  // namespace game::shop::test
