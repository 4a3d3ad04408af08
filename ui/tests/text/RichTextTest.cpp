// Rich text: the inline-object tag and its attributes, placeholder sizes, the shared
// templates' reference counts, where the objects land, and the underlined spans with
// their lines and click rectangles.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/RichText.h"
#include "ui/RichTextAssetsMgr.h"
#include "ui/tests/text/TextFixture.h"

namespace game::test {
namespace {

using engine::Vector2;

// Follows rich text from mark-up to clicks. set_text turns inline tags into quad placeholders,
// whose expected form is built here, and fills quadInfoList. mesh() then computes where the
// objects belong, the underline segments and the click rectangles, and a following frame places
// and activates the objects. Clicks are matched against those rectangles and passed to the
// listener. Templates are shared through RichTextAssetsMgr, so a test that wants visible icons
// registers them before setting mark-up. Expected positions are read from the text's own layout,
// not written as fixed numbers.
std::string Placeholder(const std::string& size, const std::string& width) {
    return "<quad size=" + size + " width=" + width + " height=1/>";
}

class RichTextTest : public TextTest {
protected:
    // Only tests that need assets call this. Without a manager the inline objects find no asset
    // and stay hidden, which several tests rely on.
    RichTextAssetsMgr* AddManager() {
        return engine::GameObject::Create("GameController")->AddComponent<RichTextAssetsMgr>();
    }
    // A template icon whose texture is width x height pixels.
    engine::GameObject* IconTemplate(int width, int height) {
        engine::GameObject* icon = engine::GameObject::CreateTemplate("icon");
        icon->AddComponent<engine::ui::RectTransform>();
        icon->AddComponent<engine::ui::Image>()->set_sprite(SpriteOf(width, height));
        return icon;
    }
};

TEST_F(RichTextTest, InlineTagsAndTheirAttributes) {
    const std::string lockTag = "<quadType=image id=lock assetId=lock assetType=objCache scale=1.2/>";
    const std::string first = "<quadType=image assetId=a/>";
    struct Case {
        std::string markup;
        std::string display;
        struct Tag {
            std::string kind, id, assetId, assetType;
            // Width and height are stored with the scale applied: w=3 h=2 scale=2 gives 6 and 4,
            // shown as size=4 and width=6 / 4 = 1.5.
            float scale, width, height;
            // start counts in the displayed text, while end is start plus the length of the tag as
            // written in the mark-up, not of its placeholder. The lock tag is 67 characters long,
            // so it runs from 0 to 67 although its placeholder has only 33.
            int start, end;
        };
        std::vector<Tag> tags;
    } cases[] = {
        {"plain <b>text</b>", "plain <b>text</b>", {}},
        {lockTag, Placeholder("1.2", "1"), {{"image", "lock", "lock", "objCache", 1.2f, 1.2f, 1.2f, 0, 67}}},
        {"a<quadType=prefab id=socialIcon assetId=SocialIcon assetType=objCache w=60 h=60/>b",
         "a" + Placeholder("60", "1") + "b",
         {{"prefab", "socialIcon", "SocialIcon", "objCache", 1, 60, 60, 1, 81}}},
        // A later duplicate wins, unknown keys are ignored, a bad number is 0.
        {"<quadType=image id=x id=y foo=1 w=abc h=2 assetId=k/>", Placeholder("2", "0"),
         {{"image", "y", "k", "objCache", 1, 0, 2, 0, 53}}},
        {"<quadType=image w=3 h=2 scale=2 assetId=k assetType=url/>", Placeholder("4", "1.5"),
         {{"image", "", "k", "url", 2, 6, 4, 0, 57}}},
        // The second tag's indices count the first one's placeholder.
        {"x" + first + "y<quadType=image assetId=b w=2/>", "x" + Placeholder("1", "1") + "y" + Placeholder("1", "2"),
         {{"image", "", "a", "objCache", 1, 1, 1, 1, 28}, {"image", "", "b", "objCache", 1, 2, 1, 33, 64}}},
        // UTF-16 units: one for the accent, two for the emoji.
        {"\xc3\xa9\xf0\x9f\x98\x80" + first, "\xc3\xa9\xf0\x9f\x98\x80" + Placeholder("1", "1"),
         {{"image", "", "a", "objCache", 1, 1, 1, 3, 30}}},
        // Not tags: no closing "/>", a space before the kind.
        {"<quadType=image assetId=a>", "<quadType=image assetId=a>", {}},
        {"<quadType= image assetId=a/>", "<quadType= image assetId=a/>", {}},
    };
    for (const Case& c : cases) {
        RichText* text = MakeText<RichText>({400, 100});
        text->set_text(c.markup);
        EXPECT_EQ(text->text(), c.display) << c.markup;
        EXPECT_EQ(text->originText(), c.markup);
        // A wrong count must stop the test here, because the loop below indexes the list by the
        // expected number of tags.
        ASSERT_EQ(text->quadInfoList().size(), c.tags.size()) << c.markup;
        for (std::size_t i = 0; i < c.tags.size(); ++i) {
            const QuadTag& tag = *text->quadInfoList()[i];
            const auto& want = c.tags[i];
            EXPECT_EQ(tag.subType, want.kind) << c.markup;
            EXPECT_EQ(tag.id, want.id) << c.markup;
            EXPECT_EQ(tag.assetId, want.assetId) << c.markup;
            EXPECT_EQ(tag.assetType, want.assetType) << c.markup;
            EXPECT_FLOAT_EQ(tag.scale, want.scale) << c.markup;
            EXPECT_FLOAT_EQ(tag.width, want.width) << c.markup;
            EXPECT_FLOAT_EQ(tag.height, want.height) << c.markup;
            EXPECT_EQ(tag.start, want.start) << c.markup;
            EXPECT_EQ(tag.end, want.end) << c.markup;
            // The layout holds four vertices per UTF-16 unit of the displayed text, the
            // placeholder's own characters included. In the accent and emoji case the tag starts
            // at 3, so its first vertex is 12.
            EXPECT_EQ(tag.startVertex, 4 * want.start) << c.markup;
            EXPECT_FALSE(tag.canShow) << c.markup;  // no asset anywhere: hidden
        }
        engine::Destroy(&text->gameObject());
    }
}

TEST_F(RichTextTest, MissingAssetsAreLoggedAndLeftHidden) {
    RichText* text = MakeText<RichText>({400, 100});
    // Four tags fail for four different reasons: an asset nobody registered, an empty asset id, an
    // unknown source and an unknown kind. Each reason has its own message, logged once.
    text->set_text("<quadType=image id=lock assetId=lock scale=2/><quadType=image id=none/>"
                   "<quadType=image assetId=z assetType=other/><quadType=movie assetId=m/>");
    EXPECT_EQ(Logged("[RichText] Tag id lock missing asset id lock in AssetHolder. Please check."), 1);
    EXPECT_EQ(Logged("AssetId is null or empty. Please check!"), 1);
    EXPECT_EQ(Logged("[RichText] Can't identify this asset type: other"), 1);
    EXPECT_EQ(Logged("[RichText] Can't identify this type: movie"), 1);
    // The hidden icon keeps a 1 x 1 space times its scale.
    EXPECT_THAT(text->text(), testing::StartsWith(Placeholder("2", "1")));
    // A tag that fails leaves no child object behind, only its placeholder in the text.
    EXPECT_EQ(text->transform().childCount(), 0);
}

TEST_F(RichTextTest, SettingTheSameMarkupAgainKeepsTheTags) {
    RichText* text = MakeText<RichText>({400, 100});
    text->set_text("a<quadType=image assetId=a/>");
    // A mark on the tag tells a kept tag from a rebuilt one (a rebuilt one may reuse the
    // freed address).
    text->quadInfoList().at(0)->id = "kept";
    text->set_text("a<quadType=image assetId=a/>");
    EXPECT_EQ(text->quadInfoList().at(0)->id, "kept");
    // ReloadData rebuilds the tags even though the mark-up is unchanged, which set_text with an
    // equal string does not do.
    text->ReloadData();
    ASSERT_EQ(text->quadInfoList().size(), 1u);
    EXPECT_NE(text->quadInfoList().at(0)->id, "kept");
}

TEST_F(RichTextTest, ACopyBuildsItsOwnObjects) {
    RichTextAssetsMgr* mgr = AddManager();
    mgr->AddAsset("coin", "objCache", *IconTemplate(20, 20));
    RichText* text = MakeText<RichText>({400, 100});
    text->set_text("x<quadType=image id=coin assetId=coin/>");
    engine::GameObject* copy = engine::Instantiate(text->gameObject(), &canvasObject->transform());
    auto* copied = copy->GetComponent<RichText>();
    // The copy already has its tag list here, with no set_text call on it and no frame run since
    // it was made.
    ASSERT_EQ(copied->quadInfoList().size(), 1u);
    EXPECT_NE(copied->quadInfoList()[0]->holder.get(), text->quadInfoList()[0]->holder.get());
    EXPECT_EQ(copied->text(), text->text());
    // One reference comes from AddAsset and one from each of the two texts, so the copy counts as
    // a user of its own.
    EXPECT_EQ(mgr->GetReferenceNum("coin", "objCache"), 3);
    engine().RunFrame();
    EXPECT_EQ(copy->transform().childCount(), 1);  // not the original's icon as well
}

TEST_F(RichTextTest, InlineTagsPerTextAreCapped) {
    std::string markup;
    for (int i = 0; i < RichText::MaxQuadTags + 8; ++i) markup += "x<quadType=image assetId=a/>";
    RichText* text = MakeText<RichText>({400, 100});
    text->set_text(markup);
    EXPECT_EQ(static_cast<int>(text->quadInfoList().size()), RichText::MaxQuadTags);
    EXPECT_EQ(text->text().find("<quadType"), std::string::npos);  // the rest are dropped, not shown
    // Eight tags are over the limit, yet the message appears once for the whole text.
    EXPECT_EQ(Logged("Too many inline tags"), 1);
}

TEST_F(RichTextTest, TextsShareOneTemplateByReferenceCount) {
    RichTextAssetsMgr* mgr = AddManager();
    engine::GameObject* icon = IconTemplate(64, 32);
    EXPECT_TRUE(mgr->AddAsset("lock", "objCache", *icon));
    EXPECT_FALSE(mgr->AddAsset("lock", "objCache", *icon));  // a held key only gains a reference
    EXPECT_EQ(mgr->GetReferenceNum("lock", "objCache"), 2);
    EXPECT_EQ(mgr->GetReferenceNum("lock", "dynamical"), 0);  // the source is part of the key

    // The 64 x 32 template at scale 0.5 takes 32 x 16, which gives a placeholder of size 16 and
    // width 32 / 16 = 2.
    const std::string markup = "<quadType=image id=lock assetId=lock scale=0.5/>";
    RichText* first = MakeText<RichText>({400, 100}, "First");
    RichText* second = MakeText<RichText>({400, 100}, "Second");
    first->set_text(markup);
    second->set_text(markup);
    // The two AddAsset calls left 2 references, and each text adds one for its tag.
    EXPECT_EQ(mgr->GetReferenceNum("lock", "objCache"), 4);
    EXPECT_EQ(Logged("Get asset id=lock from RichTextAssetsMgr,reference num=4"), 1);
    // A shown image takes its texture's pixel size, times its scale.
    EXPECT_EQ(second->text(), Placeholder("16", "2"));
    const QuadTag& tag = *second->quadInfoList().at(0);
    EXPECT_TRUE(tag.canShow);
    ASSERT_TRUE(tag.holder);
    EXPECT_EQ(tag.holder->name(), "lock");
    // canShow only says that the asset is there. The object stays inactive until a frame after the
    // mesh is built has placed it, so it is not seen at a wrong position.
    EXPECT_FALSE(tag.holder->activeSelf());
    EXPECT_EQ(&tag.holder->transform(), second->transform().GetChild(0));
    // The scale is applied to the object's transform in x and y, besides being part of the
    // placeholder's size.
    EXPECT_EQ(tag.holder->transform().localScale(), (engine::Vector3{0.5f, 0.5f, 1}));

    // Empty mark-up drops the tag and its reference at once, from 4 to 3. Destroying the other
    // text gives back its reference as well, checked after a frame.
    first->set_text("");
    EXPECT_EQ(mgr->GetReferenceNum("lock", "objCache"), 3);
    engine::Destroy(&second->gameObject());
    engine().RunFrame();
    EXPECT_EQ(mgr->GetReferenceNum("lock", "objCache"), 2);

    auto [found, kept] = mgr->TryGetAsset("lock", "objCache");
    ASSERT_TRUE(found);
    // The Ref turns empty when its object is destroyed, so it can still be tested after the frame
    // in which the raw pointer goes stale.
    engine::Ref<engine::GameObject> copy(kept);
    for (int i = 0; i < 3; ++i) mgr->UnLoadAsset("lock", "objCache");
    EXPECT_EQ(mgr->GetReferenceNum("lock", "objCache"), 0);
    engine().RunFrame();
    EXPECT_FALSE(copy);  // the last reference destroys the private copy
    EXPECT_FALSE(mgr->TryGetAsset("lock", "objCache").first);
}

TEST_F(RichTextTest, ObjectsArePlacedOverTheirPlaceholderInTheFrameAfterTheMesh) {
    RichTextAssetsMgr* mgr = AddManager();
    mgr->AddAsset("coin", "objCache", *IconTemplate(20, 20));
    RichText* text = MakeText<RichText>({400, 100});
    text->set_text("ab<quadType=image id=coin assetId=coin/>c");
    const QuadTag& tag = *text->quadInfoList().at(0);
    ASSERT_TRUE(tag.holder);
    text->mesh();
    // The placeholder's quad is hidden (no texture coordinates).
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(text->mesh().vertices().at(static_cast<std::size_t>(tag.startVertex + k)).uv0, (Vector2{0, 0}));
    // Two characters precede the tag, so its quad begins at vertex 4 x 2 = 8, the top-left corner.
    // The tag's position is the centre of the 20 x 20 icon: 10 to the right of that corner and 10
    // below it.
    const engine::Vector3 topLeft = text->cachedTextGenerator().verts().at(8).position;
    EXPECT_EQ(tag.position, (Vector2{topLeft.x + 10, topLeft.y - 10}));
    EXPECT_FALSE(tag.holder->activeSelf());

    engine().RunFrame();
    EXPECT_TRUE(tag.holder->activeSelf());
    auto* rt = dynamic_cast<engine::ui::RectTransform*>(&tag.holder->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, tag.position.x);
    // The object is placed lower than the tag's position by a seventh of its height, here 20 / 7
    // or about 2.86 units.
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, tag.position.y - 20.0f / 7);
}

TEST_F(RichTextTest, TheCanvasUpdateBuildsTheMeshAndTheNextFramePlacesTheObjects) {
    RichTextAssetsMgr* mgr = AddManager();
    mgr->AddAsset("coin", "objCache", *IconTemplate(20, 20));
    RichText* text = MakeText<RichText>({400, 100});
    text->set_text("<quadType=image id=coin assetId=coin/>");
    const QuadTag& tag = *text->quadInfoList().at(0);
    engine().RunFrame();  // the canvas builds the mesh late in the frame
    EXPECT_FALSE(tag.holder->activeSelf());
    // The test before this one calls mesh() itself and needs a single frame. Here the first frame
    // is spent on building the mesh, so the object can only be placed in the second.
    engine().RunFrame();
    EXPECT_TRUE(tag.holder->activeSelf());
}

TEST_F(RichTextTest, APivotOffTheCentreShiftsThePositions) {
    RichText* text = MakeText<RichText>({400, 100});
    text->rectTransform()->set_pivot({0, 1});
    // The asset is missing, so w and h alone give the size, and the position is computed for a
    // hidden tag too. Half of 30 x 10 gives the 15 and 5 in the expected centre.
    text->set_text("<quadType=image assetId=a w=30 h=10/>");
    text->mesh();
    const QuadTag& tag = *text->quadInfoList().at(0);
    const engine::Vector3 topLeft = text->cachedTextGenerator().verts().at(0).position;
    // box size x (pivot - 0.5) = (-200, 50)
    EXPECT_EQ(tag.position, (Vector2{topLeft.x + 15 - 200, topLeft.y - 5 + 50}));
}

// Records what it was initialised with. Init is called with 7 in the test below, so a value still
// at 0 means it has not run.
class PrefabSetter : public RichTextPrefabSetterBase {
public:
    // any_cast needs the exact type: std::any(7) holds an int and passes, while a long or a short
    // would throw std::bad_any_cast.
    void Init(const std::any& param) override { received = std::any_cast<int>(param); }
    int received = 0;
};

TEST_F(RichTextTest, PrefabSettersRunOnceTheirObjectIsShown) {
    RichTextAssetsMgr* mgr = AddManager();
    engine::GameObject* champion = engine::GameObject::CreateTemplate("champion");
    champion->AddComponent<engine::ui::RectTransform>();
    champion->AddComponent<PrefabSetter>();
    mgr->AddAsset("Champion", "objCache", *champion);
    RichText* text = MakeText<RichText>({400, 100});
    text->set_text("<quadType=prefab id=icon assetId=Champion w=40 h=40/><quadType=prefab id=other assetId=Champion/>");
    // The parameter is given while the object is still hidden, so the text has to keep it until
    // the object is shown. It is addressed by the tag's id, not by the asset id, which both tags
    // share.
    text->InitRichTextPrefab("icon", std::any(7));
    auto* setter = text->quadInfoList().at(0)->holder->GetComponent<PrefabSetter>();
    auto* other = text->quadInfoList().at(1)->holder->GetComponent<PrefabSetter>();
    EXPECT_EQ(setter->received, 0);  // still hidden
    // Several frames are run because the mesh has to be built and the object activated before the
    // setter gets its parameter.
    engine().RunFrames(3);
    EXPECT_EQ(setter->received, 7);
    // Both tags use the same template but own separate objects, so a parameter for one id must not
    // reach the other.
    EXPECT_EQ(other->received, 0);
}

// ---- underlined spans ----

struct SpanCase {
    const char* text;
    // Both ends are inclusive and count in the raw text, tags included. The opening tag is 20
    // characters long, so "abc" is 20 to 22. In the nested case "a" is at 20, the inner tag fills
    // 21 to 40 and "bc" is 41 to 42.
    std::vector<std::pair<int, int>> spans;  // start, end
};

TEST(RichTextContentParserTest, FindsSpansAndTheirAttributes) {
    const SpanCase cases[] = {
        {"<material=underline>abc</material>", {{20, 22}}},
        // Nested: the inner span closes first.
        {"<material=underline>a<material=underline>bc</material>d</material>", {{41, 42}, {20, 54}}},
        {"x</material><material=underline>ab</material>", {{32, 33}}},  // a stray closing tag is ignored
        {"<material=bold>ab</material><material=#ff>cd</material>", {}},  // other names give nothing
        {"<material=underline></material>", {}},                            // no characters
        {"<material=underline>ab", {}},                                     // never closed
    };
    for (const SpanCase& c : cases) {
        RichTextContentParser parser;
        std::vector<std::pair<int, int>> found;
        for (const auto& tag : parser.Parse(c.text)) found.emplace_back(tag->start, tag->end);
        EXPECT_EQ(found, c.spans) << c.text;
    }

    RichTextContentParser parser;
    // The eight hex digits are red, green, blue and alpha, so 80 at the end gives 128 / 255, about
    // 0.5. The word "mail" after the space belongs to no key and does not stop p from being read.
    const auto& tags = parser.Parse("<material=underline c=#FF000080 h=2 n=open mail p=42>x y</material>");
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0]->eventName, "open");  // values end at the first space
    EXPECT_EQ(tags[0]->eventParameter, "42");
    EXPECT_FLOAT_EQ(tags[0]->height, 2);
    EXPECT_FLOAT_EQ(tags[0]->color.r, 1);
    EXPECT_FLOAT_EQ(tags[0]->color.g, 0);
    EXPECT_NEAR(tags[0]->color.a, 128 / 255.0f, 1e-6);

    const auto& plain = parser.Parse("<material=underline c=nonsense>ab</material>");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0]->color, engine::Color::blue());  // the default
    EXPECT_FLOAT_EQ(plain[0]->height, 1);
    // Colour names are accepted besides hex values. Only a value that is neither falls back to the
    // default blue.
    EXPECT_EQ(parser.Parse("<material=underline c=red>ab</material>")[0]->color, engine::Color::red());
}

TEST(RichTextContentParserTest, SpansPerTextAreCapped) {
    std::string text;
    for (int i = 0; i < RichTextContentParser::MaxSpans + 10; ++i) text += "<material=underline>ab</material>";
    RichTextContentParser parser;
    // The spans over the limit are left out and the ones within it are still returned.
    EXPECT_EQ(static_cast<int>(parser.Parse(text).size()), RichTextContentParser::MaxSpans);
}

// Underlines and click areas are compared with the glyph quads and line starts of the text's own
// layout, so the expectations hold wherever the lines happen to break. Listeners set by the tests
// fill the list of clicks.
class UnderlineTest : public RichTextTest {
protected:
    void SetUp() override {
        RichTextTest::SetUp();
        AddManager();
    }
    // The glyph quad of character `c` in text units (the canvas is 1 pixel per unit).
    struct Quad {
        engine::Vector3 tl, tr, br, bl;
    };
    // The index counts in the raw text, because the characters of the tags have quads as well.
    // Vertices come as top-left, top-right, bottom-right, bottom-left: character 3 owns vertices
    // 12 to 15. An index past the layout throws from at().
    static Quad QuadOf(RichText* text, int c) {
        const auto& v = text->cachedTextGenerator().verts();
        const auto i = static_cast<std::size_t>(4 * c);
        return {v.at(i).position, v.at(i + 1).position, v.at(i + 2).position, v.at(i + 3).position};
    }
    // First and last character of each line among [start, end], from the layout.
    static std::vector<std::pair<int, int>> LinesOf(RichText* text, int start, int end) {
        const auto& lines = text->cachedTextGenerator().lines();
        std::vector<std::pair<int, int>> out;
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const int from = std::max(start, lines[l].startCharIdx);
            // A line ends one character before the next one starts, and the last line is cut at
            // the span's end. With lines starting at 0, 30 and 40, the span 27 to 58 gives 27 to
            // 29, 30 to 39 and 40 to 58.
            const int to = std::min(end, l + 1 < lines.size() ? lines[l + 1].startCharIdx - 1 : end);
            // Lines wholly before or after the span end up with from greater than to and are left
            // out.
            if (from <= to) out.emplace_back(from, to);
        }
        return out;
    }
    std::vector<std::pair<std::string, std::string>> clicks;
};

TEST_F(UnderlineTest, AOneLineSpanDrawsOneSegmentAndAClickReportsIt) {
    RichText* text = MakeText<RichText>({900, 200});
    text->SetListener([this](const std::string& name, const std::string& parameter) {
        clicks.emplace_back(name, parameter);
    });
    const std::string open = "<material=underline c=#00FF00 h=3 n=mail p=12>";
    text->set_text("go " + open + "here</material> now");
    text->mesh();
    ASSERT_EQ(text->underlineCount, 1);
    // "go " puts 3 characters before the tag, and "here" has four letters, so the inclusive end is
    // start + 3.
    const int start = 3 + static_cast<int>(open.size()), end = start + 3;
    const Quad first = QuadOf(text, start), last = QuadOf(text, end);
    const RichTextUnderlineImageInfo& line = text->underLineInfoList().at(0);
    EXPECT_FLOAT_EQ(line.size.x, last.br.x - first.bl.x);
    EXPECT_FLOAT_EQ(line.size.y, 3);
    // The position is the segment's centre, so half the width is added to the left edge.
    EXPECT_FLOAT_EQ(line.position.x, first.bl.x + line.size.x / 2);
    // With h=3 the centre lies 1.5 below the glyphs' bottom, so the line's upper edge touches
    // them.
    EXPECT_FLOAT_EQ(line.position.y, first.bl.y - 1.5f);
    EXPECT_EQ(line.color, engine::Color::green());
    ASSERT_EQ(text->eventList().size(), 1u);
    const RichTextEvent& event = text->eventList()[0];
    // The click rectangle covers the glyphs, from their bottom to their top, and not the thin line
    // drawn under them.
    EXPECT_EQ(event.rect, (engine::Rect{first.bl.x, first.bl.y, line.size.x, first.tl.y - first.bl.y}));

    engine().RunFrame();  // the line image is placed in the next frame
    ASSERT_TRUE(line.lineObject);
    EXPECT_TRUE(line.lineObject->activeSelf());
    auto* rt = dynamic_cast<engine::ui::RectTransform*>(&line.lineObject->transform());
    EXPECT_EQ(rt->anchoredPosition(), line.position);
    EXPECT_EQ(rt->sizeDelta(), line.size);
    EXPECT_EQ(line.lineObject->GetComponent<engine::ui::Image>()->color(), engine::Color::green());

    const Quad mid = QuadOf(text, start + 1);
    EXPECT_TRUE(engine::ui::ClickAt(At({(mid.tl.x + mid.br.x) / 2, (mid.tl.y + mid.br.y) / 2})));
    EXPECT_EQ(clicks, (std::vector<std::pair<std::string, std::string>>{{"mail", "12"}}));
    // Character 0 is the "g" of "go", outside the span, so this click must add nothing to the
    // list.
    const Quad outside = QuadOf(text, 0);
    engine::ui::ClickAt(At({(outside.tl.x + outside.br.x) / 2, (outside.tl.y + outside.br.y) / 2}));
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UnderlineTest, AOneCharacterSpanDrawsNothing) {
    RichText* text = MakeText<RichText>({900, 200});
    // The span's first and last character are the same here. It gets neither a line nor a click
    // rectangle, although it names an event.
    text->set_text("<material=underline n=x>a</material>");
    text->mesh();
    EXPECT_EQ(text->underlineCount, 0);
    EXPECT_TRUE(text->eventList().empty());
}

TEST_F(UnderlineTest, AWrappedSpanDrawsOneSegmentPerLineAndEachIsClickable) {
    RichText* text = MakeText<RichText>({150, 300});
    text->SetListener([this](const std::string& name, const std::string& parameter) {
        clicks.emplace_back(name, parameter);
    });
    const std::string open = "<material=underline n=link>";
    text->set_text(open + "aaaa bbbb cccc dddd eeee ffff gg</material>");
    text->mesh();
    const int start = static_cast<int>(open.size());
    // The wrapped text has 32 characters, six groups of five with their spaces plus "gg", so the
    // inclusive end is start + 31.
    const int end = start + 31;
    const auto lines = LinesOf(text, start, end);
    // If the text fitted on one line, the checks below would say nothing about wrapping.
    ASSERT_GE(lines.size(), 2u);
    ASSERT_EQ(text->underlineCount, static_cast<int>(lines.size()));
    ASSERT_EQ(text->eventList().size(), lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Quad a = QuadOf(text, lines[l].first), b = QuadOf(text, lines[l].second);
        const RichTextUnderlineImageInfo& seg = text->underLineInfoList().at(l);
        EXPECT_FLOAT_EQ(seg.size.x, b.br.x - a.bl.x) << l;
        // No h is given, so the height is the default 1 and the centre lies half a unit under that
        // line's own glyphs.
        EXPECT_FLOAT_EQ(seg.position.y, a.bl.y - 0.5f) << l;
        const engine::Rect& r = text->eventList()[l].rect;
        EXPECT_FLOAT_EQ(r.x, a.bl.x) << l;
        EXPECT_FLOAT_EQ(r.y, a.bl.y) << l;
        // A tap on any spanned glyph of the line reports the link.
        const Quad probe = QuadOf(text, lines[l].first + 1);
        // The list is emptied for each line, so the check sees only the click just made.
        clicks.clear();
        EXPECT_TRUE(engine::ui::ClickAt(At({(probe.tl.x + probe.br.x) / 2, (probe.tl.y + probe.br.y) / 2})));
        EXPECT_EQ(clicks, (std::vector<std::pair<std::string, std::string>>{{"link", ""}})) << l;
    }

    // A shorter text reuses the segments and hides the surplus.
    engine().RunFrame();
    // The Ref is copied out because the new mark-up replaces the list's entries. The frame before
    // it has placed the line objects, so there is an object to watch.
    const engine::Ref<engine::GameObject> extra = text->underLineInfoList().back().lineObject;
    text->set_text(open + "ab</material>");
    text->mesh();
    EXPECT_EQ(text->underlineCount, 1);
    engine().RunFrame();
    EXPECT_FALSE(extra);  // cleared with the old mark-up
}

TEST_F(UnderlineTest, NestedClickableSpansLetTheLastAddedWin) {
    RichText* text = MakeText<RichText>({900, 200});
    text->SetListener([this](const std::string& name, const std::string& parameter) {
        clicks.emplace_back(name, parameter);
    });
    const std::string outer = "<material=underline n=outer>", inner = "<material=underline n=inner p=1>";
    text->set_text(outer + "ab" + inner + "cd</material>ef</material>");
    text->mesh();
    ASSERT_EQ(text->eventList().size(), 2u);
    EXPECT_EQ(text->eventList()[0].name, "inner");  // closed first, added first
    // This is the index of "c": the outer tag, the two letters "ab" and the inner tag come before
    // it. The letter lies inside both spans.
    const int c = static_cast<int>(outer.size() + 2 + inner.size());
    const Quad q = QuadOf(text, c);
    EXPECT_TRUE(engine::ui::ClickAt(At({(q.tl.x + q.br.x) / 2, (q.tl.y + q.br.y) / 2})));
    // Both rectangles contain the point, but a single event is reported: that of the outer span,
    // which closes last and is added second.
    EXPECT_EQ(clicks, (std::vector<std::pair<std::string, std::string>>{{"outer", ""}}));
}

TEST_F(UnderlineTest, WithoutAListenerAClickDoesNothing) {
    RichText* text = MakeText<RichText>({900, 200});
    text->set_text("<material=underline n=x>abc</material>");
    text->mesh();
    // The opening tag has 24 characters, so 25 is the "b" in the middle of the span, a spot that
    // would report the event if a listener were set.
    const Quad q = QuadOf(text, 25);
    engine::ui::ClickAt(At({(q.tl.x + q.br.x) / 2, (q.tl.y + q.br.y) / 2}));
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace game::test
