// The gain text: its text and colour, the rise and fade, and the done call.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/RisingTextItem.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

class RisingTextTest : public WidgetsTest {};

TEST_F(RisingTextTest, RisesFadesAndCallsBackWithTheGainText) {
    auto* root = UiObject("Gain");
    auto* text = Graphic<engine::ui::Text>("Value", {0, -20}, {100, 30}, root);
    auto* item = root->AddComponent<RisingTextItem>();
    int done = 0;
    item->Show("money", 120, [&] { ++done; });
    EXPECT_EQ(text->text(), "+120");
    EXPECT_FLOAT_EQ(text->color().g, 232 / 255.0f);
    EXPECT_FLOAT_EQ(text->transform().localPosition().y, 0);
    engine().RunFrames(15);  // 0.25 s: past the 0.2 s rise
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(text->transform().localPosition().y, 50);
    EXPECT_NEAR(text->color().a, 0.01f, 1e-4);

    item->Show("heart", 3, nullptr);
    EXPECT_EQ(text->text(), "+3");
    EXPECT_FLOAT_EQ(text->color().g, 1);
    EXPECT_FLOAT_EQ(text->color().a, 1);
    engine().RunFrames(15);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace game::test
