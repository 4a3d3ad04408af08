// The shared prefab pieces: what each makes, so the windows built from them keep their
// names, sizes, positions and font sizes.

#include <gtest/gtest.h>

#include "assets/PrefabBuilder.h"
#include "assets/tests/SceneFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game::test {
namespace {

using namespace PrefabBuilder;

class PrefabBuilderTest : public SceneTest {};

// A node gets a plain Transform, not a RectTransform, so code that needs a size or an anchored
// position cannot use it as it is. Find still reaches an inactive child by name.
TEST_F(PrefabBuilderTest, ANodeIsAPlainChildActiveUnlessToldOtherwise) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject& shown = Node(*root, "Shown");
    engine::GameObject& hidden = Node(*root, "Hidden", false);
    EXPECT_EQ(shown.transform().parent(), &root->transform());
    EXPECT_EQ(shown.GetComponent<engine::ui::RectTransform>(), nullptr);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_EQ(root->transform().Find("Hidden"), &hidden.transform());
}

// Label takes width, font size and height in that order, the last two defaulting to 28 and 50. So
// 600, 40, 60 means a 600 x 60 box with font size 40.
TEST_F(PrefabBuilderTest, ALabelIsAOneLineTextOfItsWidthHeightAndFontSize) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    struct Case {
        // A reference, since the label belongs to the scene under root; the case merely names it.
        engine::ui::Text& label;
        engine::Vector2 size;
        int fontSize;
    };
    for (const Case& c : {Case{Label(*root, "Default", 300), {300, 50}, 28},
                          Case{Label(*root, "Large", 600, 40, 60), {600, 60}, 40}}) {
        SCOPED_TRACE(c.label.gameObject().name());
        EXPECT_EQ(c.label.gameObject().transform().parent(), &root->transform());
        EXPECT_EQ(Rect(c.label.gameObject()).sizeDelta(), c.size);
        EXPECT_EQ(c.label.fontSize(), c.fontSize);
    }
}

// At moves the object and hands back what it was given, so calls nest without a local variable: a
// Text comes back as a Text, and the labelled button can go straight on to ButtonOf. At accepts
// either two numbers or a vector.
TEST_F(PrefabBuilderTest, APartIsPlacedThroughItsObjectAndHandedBack) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::ui::Text& text = At(Label(*root, "Placed", 200), -40, 20);
    EXPECT_EQ(Rect(text.gameObject()).anchoredPosition(), (engine::Vector2{-40, 20}));
    engine::ui::Button& button = ButtonOf(At(LabelledButton(*root, "Btn", "Go", {200, 80}), {0, -100}));
    // Comparing addresses shows that the button handed back is the component on the child itself,
    // not another one.
    EXPECT_EQ(&button, root->transform().Find("Btn")->gameObject().GetComponent<engine::ui::Button>());
    EXPECT_EQ(Rect(button.gameObject()).anchoredPosition(), (engine::Vector2{0, -100}));
    // The caption sits on a child named Text, which code looking it up by path relies on.
    EXPECT_EQ(button.transform().Find("Text")->gameObject().GetComponent<engine::ui::Text>()->text(), "Go");
}

}  // namespace
}  // namespace game::test
