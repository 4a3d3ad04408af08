#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::ui::test {
namespace {

// Size 20 with no font: Latin glyphs advance 10, CJK 20, a line is 23.
TextGenerationSettings Box(float w, float h, TextAnchor anchor = TextAnchor::UpperLeft) {
    TextGenerationSettings s;
    s.fontSize = 20;
    s.generationExtents = {w, h};
    s.pivot = {0, 1};  // the box's top-left corner at the origin
    s.textAnchor = anchor;
    return s;
}

struct Quad {
    Vector3 tl, tr, br, bl;
};

Quad QuadAt(const TextGenerator& g, int ch) {
    const auto& v = g.verts();
    std::size_t i = static_cast<std::size_t>(ch) * 4;
    return {v.at(i).position, v.at(i + 1).position, v.at(i + 2).position, v.at(i + 3).position};
}

bool Empty(const Quad& q) { return q.tl == q.tr && q.tr == q.br && q.br == q.bl; }

TEST(TextLayoutTest, FourVerticesPerCharacterTopLeftFirst) {
    TextGenerator g;
    g.Populate("ab c", Box(200, 100));
    ASSERT_EQ(g.vertexCount(), 16);
    Quad a = QuadAt(g, 0);
    EXPECT_EQ(a.tl, (Vector3{0, -3, 0}));
    EXPECT_EQ(a.tr, (Vector3{10, -3, 0}));
    EXPECT_EQ(a.br, (Vector3{10, -23, 0}));
    EXPECT_EQ(a.bl, (Vector3{0, -23, 0}));
    EXPECT_EQ(QuadAt(g, 3).tl.x, 30);  // after the space
    EXPECT_EQ(g.lineCount(), 1);
    EXPECT_EQ(g.size(), (Vector2{40, 23}));
}

TEST(TextLayoutTest, WrapsAtTheBoxWidth) {
    struct Case {
        const char* text;
        float width;
        std::vector<int> lineStarts;  // character index of each line's first character
        int probe;
        Vector2 probeTopLeft;  // of character `probe`
    } cases[] = {
        {"hello world foo", 60, {0, 6, 12}, 12, {0, -49}},  // breaks after the spaces that fit
        {"hello world", 200, {0}, 6, {60, -3}},
        {"abcdefgh", 35, {0, 3, 6}, 4, {10, -26}},             // no space: breaks before what overflows
        {"ab\ncd", 200, {0, 3}, 3, {0, -26}},                   // the newline is a character of the first line
        {"\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c", 50, {0, 2}, 2, {0, -26}},  // CJK, 20 each
        {"aaaa  bb", 45, {0, 6}, 6, {0, -26}},               // trailing spaces hang past the edge
    };
    for (const Case& c : cases) {
        TextGenerator g;
        g.Populate(c.text, Box(c.width, 1000));
        std::vector<int> starts;
        for (const auto& l : g.lines()) starts.push_back(l.startCharIdx);
        EXPECT_EQ(starts, c.lineStarts) << c.text;
        Quad q = QuadAt(g, c.probe);
        EXPECT_EQ((Vector2{q.tl.x, q.tl.y}), c.probeTopLeft) << c.text;
    }
}

TEST(TextLayoutTest, MarkupCharactersAreEmptyQuads) {
    TextGenerator g;
    g.Populate("<b>a</b><color=#FF0000>b</color><size=40>C</size>", Box(300, 100));
    // 3 + 1 + 4 + 15 + 1 + 8 + 9 + 1 + 7 characters.
    ASSERT_EQ(g.characterCount(), 49);
    for (int i : {0, 1, 2, 4, 7, 8, 24, 33, 42}) EXPECT_TRUE(Empty(QuadAt(g, i))) << i;
    Quad a = QuadAt(g, 3), b = QuadAt(g, 23), big = QuadAt(g, 41);
    EXPECT_EQ(a.tl.x, 0);
    EXPECT_EQ(b.tl.x, 10);
    EXPECT_EQ(big.tl.x, 20);
    EXPECT_EQ(big.tr.x, 40);
    // The line is as tall as its largest glyph: 40 x 1.15; glyphs stand on its bottom.
    EXPECT_NEAR(big.bl.y, -46, 1e-4f);
    EXPECT_NEAR(big.tl.y, -6, 1e-4f);
    EXPECT_NEAR(a.tl.y, -26, 1e-4f);
    EXPECT_EQ(g.verts()[23 * 4].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(g.verts()[3 * 4].color, (Color32{255, 255, 255, 255}));

    // A named material with attributes is mark-up too; a nameless one is text.
    g.Populate("<material=underline c=#FF0000 h=2 n=go>a</material><material=>", Box(300, 100));
    for (int i = 0; i < 39; ++i) EXPECT_TRUE(Empty(QuadAt(g, i))) << i;
    EXPECT_EQ(QuadAt(g, 39).tl.x, 0);  // "a" starts the line
    for (int i = 40; i < 51; ++i) EXPECT_TRUE(Empty(QuadAt(g, i))) << i;
    EXPECT_FALSE(Empty(QuadAt(g, 51)));

    // Unknown or broken tags are text; without rich text every tag is.
    g.Populate("<x>a<size=big>", Box(300, 100));
    EXPECT_FALSE(Empty(QuadAt(g, 0)));
    TextGenerationSettings plain = Box(300, 100);
    plain.richText = false;
    g.Populate("<b>a", plain);
    EXPECT_EQ(QuadAt(g, 3).tl.x, 30);
}

TEST(TextLayoutTest, QuadsReserveTheirSpaceAndWideCharactersTakeTwoUnits) {
    TextGenerator g;
    g.Populate("x<quad size=30 width=2 height=1/>y", Box(300, 100));
    Quad q = QuadAt(g, 1);
    EXPECT_EQ(q.tr.x - q.tl.x, 60);
    EXPECT_EQ(q.tl.y - q.bl.y, 30);
    for (int i = 2; i < 33; ++i) EXPECT_TRUE(Empty(QuadAt(g, i))) << i;
    EXPECT_EQ(QuadAt(g, 33).tl.x, 70);

    g.Populate("a\xf0\x9f\x98\x80" "b", Box(300, 100));  // U+1F600 is a surrogate pair
    ASSERT_EQ(g.vertexCount(), 16);
    EXPECT_FALSE(Empty(QuadAt(g, 1)));
    EXPECT_TRUE(Empty(QuadAt(g, 2)));
    EXPECT_EQ(QuadAt(g, 3).tl.x, 30);
    g.Populate("a\xff" "b", Box(300, 100));  // a stray byte is one replacement character
    EXPECT_EQ(g.characterCount(), 3);
}

TEST(TextLayoutTest, AlignmentAndTruncation) {
    struct Case {
        TextAnchor anchor;
        Vector2 firstTopLeft;
    } cases[] = {
        {TextAnchor::UpperLeft, {0, -3}},
        {TextAnchor::MiddleCenter, {40, -(100 - 23) / 2.f - 3}},
        {TextAnchor::LowerRight, {80, -77 - 3}},
    };
    for (const Case& c : cases) {
        TextGenerator g;
        g.Populate("ab", Box(100, 100, c.anchor));
        Quad q = QuadAt(g, 0);
        EXPECT_NEAR(q.tl.x, c.firstTopLeft.x, 1e-4f) << int(c.anchor);
        EXPECT_NEAR(q.tl.y, c.firstTopLeft.y, 1e-4f) << int(c.anchor);
    }
    TextGenerator g;
    g.Populate("aaaa bbbb cccc", Box(45, 50));  // three lines of 23 in a box of 50
    EXPECT_EQ(g.lineCount(), 2);
    EXPECT_EQ(g.characterCount(), 10);
    TextGenerationSettings all = Box(45, 50);
    all.verticalOverflow = VerticalWrapMode::Overflow;
    g.Populate("aaaa bbbb cccc", all);
    EXPECT_EQ(g.lineCount(), 3);
}

using TextTest = UITest;

TEST_F(TextTest, TheComponentLaysOutInPixelsAndMeshesInCanvasUnits) {
    canvas->set_scaleFactor(2);
    Text* t = Graphic<Text>("Label", {0, 0}, {100, 50});
    t->set_fontSize(10);
    t->set_text("ab cd");
    EXPECT_NEAR(t->preferredWidth(), 25, 1e-4f);
    EXPECT_NEAR(t->preferredHeight(), 11.5f, 1e-4f);
    const TextGenerator& g = t->cachedTextGenerator();
    EXPECT_EQ(g.verts()[4].position.x - g.verts()[0].position.x, 10);  // pixels: 10 x 2 / 2
    const VertexHelper& mesh = t->mesh();
    ASSERT_EQ(mesh.currentVertCount(), 20);
    EXPECT_EQ(mesh.currentIndexCount(), 30);
    EXPECT_EQ(mesh.vertices()[0].position, (Vector3{-50, 25 - 1.5f, 0}));  // the box's top-left, less the line gap
    const int builds = t->meshBuildCount();
    engine().RunFrames(3);
    EXPECT_EQ(t->meshBuildCount(), builds);  // nothing changed
    t->set_text("abc");
    engine().RunFrame();
    EXPECT_EQ(t->meshBuildCount(), builds + 1);
    EXPECT_EQ(t->mesh().currentVertCount(), 12);
}

}  // namespace
}  // namespace engine::ui::test
