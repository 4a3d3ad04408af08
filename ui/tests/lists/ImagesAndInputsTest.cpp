// The filled nine-sliced mesh and the emoji filter of text fields.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/InputField.h"
#include "ui/DisableInputEmoji.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/tests/widgets/WidgetsFixture.h"

namespace game::test {
namespace {

class FillSlicedTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // 200 x 50 around the centre: x from -100 to 100; borders 20 left and right, 10
        // top and bottom, so the fill lines across are 0, 0.1, 0.9 and 1.
        image = Graphic<UIFillSlicedImage>("Bar", {0, 0}, {200, 50});
        image->set_sprite(SpriteOf(100, 100, {20, 10, 20, 10}));
    }
    struct Quad {
        float xMin, xMax, uMax;
    };
    std::vector<Quad> Quads() {
        const auto& v = image->mesh().vertices();
        std::vector<Quad> out;
        for (std::size_t i = 0; i + 3 < v.size(); i += 4) out.push_back({v[i].position.x, v[i + 2].position.x, v[i + 2].uv0.x});
        return out;
    }
    UIFillSlicedImage* image = nullptr;
};

TEST_F(FillSlicedTest, CellsAreWholeCutOrLeftOutByTheFillLine) {
    struct Case {
        float amount;
        std::size_t quads;
        float rightEdge;  // of the last column drawn
    } cases[] = {
        {0, 3, -100},    // the left column collapses
        {0.05f, 3, -90}, // inside the left border: only the left column, cut
        {0.5f, 6, 0},    // left whole, middle cut halfway
        {1, 9, 100},
        {1.5f, 9, 100},  // not clamped: everything
    };
    for (const Case& c : cases) {
        image->set_sliceFillAmount(c.amount);
        const auto quads = Quads();
        ASSERT_EQ(quads.size(), c.quads) << c.amount;
        EXPECT_NEAR(quads.back().xMax, c.rightEdge, 1e-3) << c.amount;
        EXPECT_FLOAT_EQ(quads.front().xMin, -100) << c.amount;
    }
    // The cut keeps the border's texture in step: halfway across the 20-pixel border.
    image->set_sliceFillAmount(0.05f);
    EXPECT_FLOAT_EQ(Quads()[0].uMax, 0.1f);
}

TEST_F(FillSlicedTest, CentreCanBeLeftOutAndOtherEdgeMethodsDrawNothing) {
    image->m_SliceFillCenter = false;
    image->SetVerticesDirty();
    EXPECT_EQ(Quads().size(), 8u);

    image->m_EdgeFillMethod = UIFillSlicedImage::EdgeFillMethod::SlicedEdge;
    image->SetVerticesDirty();
    EXPECT_TRUE(image->mesh().vertices().empty());

    const int builds = image->meshBuildCount();
    image->set_sliceFillAmount(1);  // unchanged: no rebuild
    (void)image->mesh();
    EXPECT_EQ(image->meshBuildCount(), builds);
}

TEST_F(FillSlicedTest, VerticalFillCutsRowsFromTheBottom) {
    image->m_SliceFillMethod = UIFillSlicedImage::SliceFillMethod::Vertical;
    image->set_sliceFillAmount(0.5f);  // rows 0..0.2 whole, middle row cut halfway
    const auto& v = image->mesh().vertices();
    ASSERT_EQ(v.size(), 6u * 4);
    float top = -1000;
    for (const auto& vert : v) top = std::max(top, vert.position.y);
    EXPECT_FLOAT_EQ(top, 0);
}

TEST(DisableInputEmoji, StripsPictographsAndSymbolsOnly) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"hello", "hello"},
        {"hi \xF0\x9F\x98\x80!", "hi !"},              // U+1F600
        {"\xF0\x9F\x8C\x80sun", "sun"},                // U+1F300
        {"\xE2\x98\x80\xE2\x9F\xBF ok", " ok"},        // U+2600, U+27FF
        {"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xBD\xA0\xE5\xA5\xBD"},  // CJK stays
        {"\xE2\x80\x94 dash", "\xE2\x80\x94 dash"},    // U+2014 stays
    };
    for (const Case& c : cases) EXPECT_EQ(DisableInputEmoji::Strip(c.in), c.out) << c.in;
}

// A name field with the filter on it, and a listener of the field's own after it that
// records what it hears.
class EmojiFieldTest : public WidgetsTest {
protected:
    engine::ui::InputField* Field() {
        auto* go = UiObject("Name");
        auto* field = go->AddComponent<engine::ui::InputField>();
        filter = go->AddComponent<DisableInputEmoji>();
        field->onValueChanged().AddListener(
            engine::ui::UIEvent<const std::string&>::Listener([this](const std::string& v) { seen.push_back(v); }));
        return field;
    }

    DisableInputEmoji* filter = nullptr;
    std::vector<std::string> seen;
};

TEST_F(EmojiFieldTest, TheFieldIsCorrectedAsThePlayerTypes) {
    auto* field = Field();
    field->set_text("ab\xF0\x9F\x98\x80");
    EXPECT_EQ(field->text(), "ab");
    filter->set_enabled(false);
    field->set_text("\xE2\x98\x80");
    EXPECT_EQ(field->text(), "\xE2\x98\x80");
}

// The filter is off while it corrects, so it does not hear its own correction; it comes
// back as the field's last listener, so from the next correction on the field's other
// listeners hear the typed text first and the corrected text last.
TEST_F(EmojiFieldTest, TheFilterComesBackLastAfterACorrection) {
    auto* field = Field();
    ASSERT_EQ(field->onValueChanged().listenerCount(), 2);

    field->set_text("a\xF0\x9F\x98\x80");
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a"}));  // the corrected text, then the field's text
    EXPECT_EQ(field->onValueChanged().listenerCount(), 2);

    seen.clear();
    field->set_text("b\xF0\x9F\x98\x80");
    EXPECT_EQ(field->text(), "b");
    EXPECT_EQ(seen, (std::vector<std::string>{"b\xF0\x9F\x98\x80", "b"}));
    EXPECT_EQ(field->onValueChanged().listenerCount(), 2);

    filter->set_enabled(false);
    EXPECT_EQ(field->onValueChanged().listenerCount(), 1);
}

}  // namespace
}  // namespace game::test
