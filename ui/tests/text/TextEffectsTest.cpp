// The text effects: the arc of TextBend, the ellipsis fitting and the stacked copies
// of PlumpText.

#include <cmath>
#include <numbers>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/EllipsisOnOverflowText.h"
#include "ui/PlumpText.h"
#include "ui/TextBend.h"
#include "ui/tests/text/TextFixture.h"

namespace game::test {
namespace {

using engine::Vector3;

// Checks three components that change how a Text looks. TextBend alters the mesh, so its tests
// compare the vertices with and without a bend. EllipsisOnOverflowText shortens the label on its
// own object but keeps the full string, and fits it again when the box changes. PlumpText spreads
// one string, font size and anchor over a stack of child texts. The expected numbers rest on the
// fixture's glyph widths, 10 units for a plain letter.
constexpr float pi = std::numbers::pi_v<float>;

class TextBendTest : public TextTest {};

TEST_F(TextBendTest, GlyphsSitOnTheArcAndKeepTheirShape) {
    struct Case {
        float bend;
        bool lower;
    } cases[] = {{1, true}, {1, false}, {2, true}, {0.5f, true}, {-1, true}};
    for (const Case& c : cases) {
        engine::ui::Text* text = MakeText({200, 100});
        text->set_alignment(engine::ui::TextAnchor::MiddleCenter);
        text->set_text("aaaaaaaaaaaaaaaaaaaa");  // 20 glyphs of 10: exactly the box
        // A copy is taken, since the same text's mesh is read again after the component is added
        // and then holds the bent vertices.
        const std::vector<engine::ui::UIVertex> flat = text->mesh().vertices();
        auto* bend = text->gameObject().AddComponent<TextBend>();
        bend->set_bend(c.bend);
        bend->set_isLowerArc(c.lower);
        const auto& bent = text->mesh().vertices();
        ASSERT_EQ(bent.size(), flat.size());

        // The radius follows the bend while the angle stops growing at half a circle. For a width
        // of 200, bend 1 gives radius 63.7 and angle pi, bend 2 gives 31.8 and still pi, and bend
        // 0.5 gives 127.3 and pi / 2. A bend of -1 makes the radius negative but keeps the angle
        // positive.
        const float w = 200, r = w / (pi * c.bend), angle = pi * std::min(1.0f, std::fabs(c.bend));
        const float s = c.lower ? -1.0f : 1.0f;
        for (std::size_t g = 0; g < flat.size() / 4; ++g) {
            for (std::size_t k : {2u, 3u}) {  // bottom-right, bottom-left
                const Vector3 p = flat[4 * g + k].position;
                // The text is centred, so x runs from -100 to 100 and the angle from minus half to
                // plus half of the whole arc.
                const float a = angle * p.x / w;
                // In the middle the angle is 0 and the formula gives back (0, y), so the arc
                // passes through the line's old centre for either direction.
                const Vector3 want{std::sin(a) * (r - s * p.y), -s * std::cos(a) * (r - s * p.y) + s * r, 0};
                EXPECT_NEAR(bent[4 * g + k].position.x, want.x, 1e-3) << c.bend << " " << g;
                EXPECT_NEAR(bent[4 * g + k].position.y, want.y, 1e-3) << c.bend << " " << g;
            }
            // The glyph's height stands perpendicular on its new bottom edge.
            const float h = flat[4 * g + 1].position.y - flat[4 * g + 3].position.y;
            // The chord between the two bent bottom corners is the glyph's new base. The sides are
            // compared with it, so a glyph may turn but not shear or stretch.
            const Vector3 bl = bent[4 * g + 3].position, br = bent[4 * g + 2].position;
            const Vector3 up = bent[4 * g].position - bl;
            EXPECT_NEAR(up.magnitude(), h, 1e-3);
            EXPECT_NEAR(Vector3::Dot(up, br - bl), 0, 1e-3);
            EXPECT_NEAR((bent[4 * g + 1].position - br).magnitude(), h, 1e-3);
        }
        engine::Destroy(&text->gameObject());
        engine().RunFrame();
    }
}

TEST_F(TextBendTest, HalfACircleAtBendOneAndAHalvedRadiusAtTwo) {
    engine::ui::Text* text = MakeText({200, 100});
    text->set_alignment(engine::ui::TextAnchor::MiddleCenter);
    text->set_text("aaaaaaaaaaaaaaaaaaaa");
    auto* bend = text->gameObject().AddComponent<TextBend>();
    const float y = text->mesh().vertices().at(3).position.y;  // the line's bottom
    bend->set_bend(1);
    // The line's ends drop to the circle's sides: the first glyph's bottom-left turns a
    // quarter circle from the middle.
    const float r1 = 200 / pi;
    // The first glyph's corner was at x = -100, which turns to -pi / 2. There the sine is -1 and
    // the cosine 0, leaving x = -(r1 + y) and y = -r1, about -63.7.
    Vector3 left = text->mesh().vertices().at(3).position;
    EXPECT_NEAR(left.x, -(r1 + y), 1e-3);
    EXPECT_NEAR(left.y, -r1, 1e-3);
    // The angle is already at its limit, so the corner still makes a quarter turn, only on half
    // the radius.
    bend->set_bend(2);
    const float r2 = r1 / 2;
    left = text->mesh().vertices().at(3).position;
    EXPECT_NEAR(left.x, -(r2 + y), 1e-3);
    EXPECT_NEAR(left.y, -r2, 1e-3);
    // The glyph at x = 0 stays put.
    const auto& v = text->mesh().vertices();
    // Glyph 10 of 20 starts at -100 + 10 x 10 = 0, and 3 is its bottom-left corner.
    EXPECT_NEAR(v.at(4 * 10 + 3).position.x, 0, 1e-4);
    EXPECT_NEAR(v.at(4 * 10 + 3).position.y, y, 1e-4);
}

TEST_F(TextBendTest, SkinSettingsSwitchTheArc) {
    engine::ui::Text* text = MakeText({200, 100});
    auto* bend = text->gameObject().AddComponent<TextBend>();
    // bendType 1 selects the upper arc and 0 the lower. The limit of 1 applies to the skin's rate:
    // set_bend(2) in the test above does take effect.
    bend->ApplySkin({{"bendType", 1}, {"bendRate", 3.5}});
    EXPECT_FALSE(bend->isLowerArc());
    EXPECT_FLOAT_EQ(bend->bend(), 1);  // clamped
    // Without a bendRate entry the bend keeps its earlier value.
    bend->ApplySkin({{"bendType", 0}});
    EXPECT_TRUE(bend->isLowerArc());
    EXPECT_FLOAT_EQ(bend->bend(), 1);
}

TEST_F(TextBendTest, NoBendOrNoWidthChangesNothing) {
    engine::ui::Text* text = MakeText({0, 100});
    text->set_horizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
    text->set_text("abc");
    const std::vector<engine::ui::UIVertex> flat = text->mesh().vertices();
    auto* bend = text->gameObject().AddComponent<TextBend>();
    bend->set_bend(1);  // the box has no width
    // Vertex 10 is the bottom-right corner of the third glyph. A width of 0 would make the radius
    // 0, so the mesh has to stay as it was.
    EXPECT_EQ(text->mesh().vertices().at(10).position, flat.at(10).position);
    bend->set_readSizeFromTransform(false);  // the text's advance in its font: none without a font
    EXPECT_EQ(text->mesh().vertices().at(10).position, flat.at(10).position);
    text->set_font(std::make_shared<engine::assets::Font>("Main"));
    const std::vector<engine::ui::UIVertex> withFont = text->mesh().vertices();
    // On a flat line the bottom corners 2 and 10 share one height, so a difference proves the arc.
    EXPECT_NE(withFont.at(10).position.y, withFont.at(2).position.y);  // bent: the ends drop
    bend->set_bend(0);
    // The flat vertices were taken without a font, so it is removed again before comparing.
    text->set_font(nullptr);
    EXPECT_EQ(text->mesh().vertices().at(10).position, flat.at(10).position);
}

class EllipsisTest : public TextTest {
protected:
    EllipsisOnOverflowText* Make(float boxWidth) {
        engine::ui::Text* text = MakeText({boxWidth, 30});
        text->set_horizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
        return text->gameObject().AddComponent<EllipsisOnOverflowText>();
    }
    static std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }
};

TEST_F(EllipsisTest, FitsTextsToTheBox) {
    // An "a" is 10 wide and ".." is 20. In the box of 105 nine letters would need 110, so eight
    // remain and take 100. In the box of 40 one CJK glyph and the dots fill it exactly.
    struct Case {
        float box;
        std::string text, shown;
    } cases[] = {
        {100, "hello", "hello"},
        {100, Repeat('a', 10), Repeat('a', 10)},          // exactly the limit still fits
        {100, Repeat('a', 11), Repeat('a', 8) + ".."},    // 80 + 20
        {100, Repeat('a', 300), Repeat('a', 8) + ".."},   // through the coarse step
        {105, Repeat('a', 130) + "bb", Repeat('a', 8) + ".."},
        {15, "abc", ""},                                  // too narrow even for the ellipsis
        {40, "\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96", "\xe4\xbd\xa0.."},  // CJK glyphs of 20
        {50, "ab\xf0\x9f\x98\x80\xf0\x9f\x98\x80", "ab.."},  // emoji pairs are dropped whole
    };
    for (const Case& c : cases) {
        EllipsisOnOverflowText* fit = Make(c.box);
        EXPECT_TRUE(fit->DetectSizeAutomatically());
        EXPECT_FLOAT_EQ(fit->MaxWidth(), c.box);
        fit->set_text(c.text);
        EXPECT_EQ(fit->gameObject().GetComponent<engine::ui::Text>()->text(), c.shown) << c.box << " " << c.text;
        // The component keeps the full string while the label holds the shortened one, so a later
        // fit can bring characters back.
        EXPECT_EQ(fit->text(), c.text);
        engine::Destroy(&fit->gameObject());
    }
}

TEST_F(EllipsisTest, ABoxThatGrowsShowsMoreAndAGivenWidthStays) {
    EllipsisOnOverflowText* fit = Make(100);
    fit->set_text(Repeat('a', 15));
    auto* label = fit->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_EQ(label->text(), Repeat('a', 8) + "..");
    // Fifteen letters need 150, which fits into 200. The next frame notices the new size without
    // another set_text.
    label->rectTransform()->set_sizeDelta({200, 30});
    engine().RunFrame();
    EXPECT_EQ(label->text(), Repeat('a', 15));

    engine::ui::Text* fixedText = MakeText({100, 30}, "Fixed");
    fixedText->set_horizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
    engine::GameObject& go = fixedText->gameObject();
    go.SetActive(false);  // set before its creation runs, as on an asset
    auto* fixed = go.AddComponent<EllipsisOnOverflowText>();
    // The width is set while the object is inactive, so creation finds it on activation and leaves
    // the automatic detection off. Later changes of the box then have no effect: 4 letters and the
    // dots fill the given 60.
    fixed->set_MaxWidth(60);
    go.SetActive(true);
    EXPECT_FALSE(fixed->DetectSizeAutomatically());
    fixed->set_text(Repeat('b', 10));
    EXPECT_EQ(fixedText->text(), Repeat('b', 4) + "..");
    fixedText->rectTransform()->set_sizeDelta({300, 30});
    engine().RunFrame();
    EXPECT_EQ(fixedText->text(), Repeat('b', 4) + "..");
}

class PlumpTextTest : public TextTest {};

TEST_F(PlumpTextTest, CopiesStackDownwardsAndShareTheText) {
    engine::ui::RectTransform* root = Rect("Plump", {0, 0}, {300, 80});
    for (int i = 0; i < 3; ++i) Rect("Copy" + std::to_string(i), {0, 0}, {300, 80}, &root->gameObject())
                                    ->gameObject()
                                    .AddComponent<engine::ui::Text>();
    auto* plump = root->gameObject().AddComponent<PlumpText>();
    plump->fontSize = 26;
    plump->anchor = engine::ui::TextAnchor::UpperLeft;
    // The font size and anchor are plain fields, so they reach the children through this call and
    // must be set before it.
    plump->LayoutChildren();
    plump->set_text("Win");
    EXPECT_EQ(plump->text(), "Win");
    const float step = 26.0f / 13;
    // The step is 26 / 13 = 2, so the children sit at -4.8, -2 and 0. The first child is the
    // lowest, with a wider gap to the second than the second has to the last.
    const float want[] = {-1.2f * step * 2, -step, 0};
    for (int i = 0; i < 3; ++i) {
        auto* rt = dynamic_cast<engine::ui::RectTransform*>(root->GetChild(i));
        EXPECT_FLOAT_EQ(rt->anchoredPosition().y, want[i]) << i;
        EXPECT_EQ(rt->pivot(), (engine::Vector2{0.5f, 1})) << i;
        auto* t = rt->gameObject().GetComponent<engine::ui::Text>();
        EXPECT_EQ(t->fontSize(), 26);
        EXPECT_EQ(t->text(), "Win");
    }
}

}  // namespace
}  // namespace game::test
