// The union's windows made from their asset builders: every text field drops emoji as
// the player types, and both union pages carry the union's own notch cover at their top.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "screens/union/UINoUnionPanel.h"
#include "screens/union/UIUnionCreatePanel.h"
#include "screens/union/UnionMainPanel.h"
#include "screens/union/UnionUIPrefabs.h"
#include "screens/union/tests/UnionLifeFixture.h"
#include "ui/DangerAreaMask.h"
#include "ui/DisableInputEmoji.h"
#include "screens/union/tests/UnionWindowFixture.h"

namespace game::test {
namespace {

// Adds the union asset builders to the shared union fixtures, so a test can make a window from its
// asset path alone and inspect the finished object tree without a prefab file.
class UnionScreenPartsTest : public UnionWindowTest<UnionLifeTest> {
protected:
    void SetUp() override {
        UnionWindowTest::SetUp();
        RegisterUnionUIPrefabs();
    }
};

TEST_F(UnionScreenPartsTest, EveryTextFieldDropsEmojiAsThePlayerTypes) {
    struct Case {
        const char* window;
        bool popup;  // opened over the page
        // Paths as Transform::Find takes them, relative to the window's root, so a nested field
        // needs its parent's name too, as in Container/FindInput.
        std::vector<std::string> fields;
    };
    const Case cases[] = {{UIUnionCreatePanel::AssetPath, true, {"NameInput", "NoticeInput"}},
                          {UINoUnionPanel::AssetPath, false, {"Container/FindInput"}}};
    for (const Case& c : cases) {
        engine::GameObject* window = Make(c.window);
        ASSERT_NE(window, nullptr);
        // The popup is opened and given a second of frames before its fields are tried. The page
        // is typed into just as its builder left it, so there the filter must work without Open.
        if (c.popup) {
            window->GetComponent<UIWin>()->Open({}, std::any{});
            engine().RunFor(1);
        }
        for (const std::string& path : c.fields) {
            SCOPED_TRACE(std::string(c.window) + " " + path);
            engine::Transform* t = window->transform().Find(path);
            ASSERT_NE(t, nullptr);
            EXPECT_NE(t->gameObject().GetComponent<DisableInputEmoji>(), nullptr);
            auto* field = t->gameObject().GetComponent<engine::ui::InputField>();
            ASSERT_NE(field, nullptr);
            // Short enough for the name's own cut.
            field->set_text("Re\u2600e\U0001F600f");
            // The two symbols differ in size: U+2600 takes three bytes in UTF-8 and U+1F600 takes
            // four. A filter that knew just one of the ranges would leave the other between the
            // letters.
            EXPECT_EQ(field->text(), "Reef");
        }
    }
}

TEST_F(UnionScreenPartsTest, BothUnionPagesCarryTheUnionNotchCover) {
    for (const char* page : {UIUnionMainPanel::AssetPath, UINoUnionPanel::AssetPath}) {
        SCOPED_TRACE(page);
        engine::GameObject* window = Make(page);
        ASSERT_NE(window, nullptr);
        engine::Transform* cover = window->transform().Find("DangerAreaMask");
        ASSERT_NE(cover, nullptr);
        auto* mask = cover->gameObject().GetComponent<DangerAreaMask>();
        ASSERT_NE(mask, nullptr);
        // The mask type is what sets the union's cover apart from another page's, so finding the
        // component alone would not prove enough.
        EXPECT_EQ(mask->_type, DangerAreaMask::MaskType::ApplyUnionTop);
        auto* image = cover->gameObject().GetComponent<engine::ui::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_FALSE(image->raycastTarget()) << "the cover takes no taps from the page";
        EXPECT_FALSE(image->sprite()) << "no notch, no picture";
        auto* rect = cover->gameObject().GetComponent<engine::ui::RectTransform>();
        // Both vertical anchors at 1 pin the cover to the page's upper edge without stretching it,
        // whatever height the page gets.
        EXPECT_FLOAT_EQ(rect->anchorMin().y, 1) << "hung from the page's top";
        EXPECT_FLOAT_EQ(rect->anchorMax().y, 1);
    }
}

}  // namespace
}  // namespace game::test
