/*
 * Checks the vertices that images produce, when their meshes are rebuilt, and how fades change
 * alpha. The mesh tests read vertices in build order, so they depend on a quad running lower left,
 * upper left, upper right, lower right. The rebuild tests run a frame to settle, note
 * meshBuildCount, change one input and expect exactly one more build; idle frames must add none.
 * Fades are measured by running a fixed number of frames and reading the alpha reached.
 */
#include <gtest/gtest.h>

#include "engine/ui/UITweens.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::ui::test {
namespace {

using GraphicTest = UITest;

// The sprite covers 0.1 to 0.5 of the 100-pixel texture on both axes, and its borders put the
// inner cuts at 0.2 and 0.4. The UV checks below rest on these numbers.
std::shared_ptr<assets::Sprite> Sliced() {
    auto tex = std::make_shared<assets::Texture2D>("Atlas", 100, 100);
    // 40 x 40 at (10, 10), borders of 10 all round, 100 pixels per unit as the canvas.
    return std::make_shared<assets::Sprite>("Frame", tex, engine::Rect{10, 10, 40, 40}, Vector2{0.5f, 0.5f}, 100,
                                            Vector4{10, 10, 10, 10});
}

// Keeps vertex order and drops z, so whole quads can be compared as plain 2D points around the
// rectangle's centre.
std::vector<Vector2> Corners(const VertexHelper& vh) {
    std::vector<Vector2> out;
    for (const UIVertex& v : vh.vertices()) out.push_back({v.position.x, v.position.y});
    return out;
}

TEST_F(GraphicTest, ImagesMeshSimpleSlicedAndFilled) {
    Image* img = Graphic("Bar", {0, 0}, {200, 60});
    img->set_sprite(Sliced());
    EXPECT_EQ(Corners(img->mesh()), (std::vector<Vector2>{{-100, -30}, {-100, 30}, {100, 30}, {100, -30}}));
    EXPECT_EQ(img->mesh().indices(), (std::vector<int>{0, 1, 2, 2, 3, 0}));
    // Vertex 2 is the upper right corner: (10 + 40) / 100 = 0.5.
    EXPECT_EQ(img->mesh().vertices()[2].uv0, (Vector2{0.5f, 0.5f}));

    img->set_type(Image::Type::Sliced);
    // Nine cells of four vertices, none shared between cells. Leaving out the centre removes one
    // cell, hence 32 further down.
    EXPECT_EQ(img->mesh().currentVertCount(), 36);
    // Column 0, row 0: the lower-left border cell, 10 x 10 units.
    auto c = Corners(img->mesh());
    EXPECT_EQ(c[0], (Vector2{-100, -30}));
    EXPECT_EQ(c[2], (Vector2{-90, -20}));
    // The border's inner corner lies at pixel 10 + 10 of 100, so the corner keeps its texture size
    // however wide the image is.
    EXPECT_EQ(img->mesh().vertices()[2].uv0, (Vector2{0.2f, 0.2f}));
    img->set_fillCenter(false);
    EXPECT_EQ(img->mesh().currentVertCount(), 32);

    img->set_type(Image::Type::Filled);
    img->set_fillMethod(Image::FillMethod::Horizontal);
    img->set_fillAmount(0.25f);
    // A quarter of 200 is 50 units, measured from the left edge. With the origin on the right the
    // same strip starts at 100 - 50 = 50.
    EXPECT_EQ(Corners(img->mesh()), (std::vector<Vector2>{{-100, -30}, {-100, 30}, {-50, 30}, {-50, -30}}));
    img->set_fillOrigin(Image::Right);
    EXPECT_EQ(Corners(img->mesh())[0], (Vector2{50, -30}));
    // Out-of-range amounts are clamped when set, and a fill of zero yields an empty mesh, not a
    // quad without width.
    img->set_fillAmount(-3);
    EXPECT_EQ(img->fillAmount(), 0);
    EXPECT_EQ(img->mesh().currentVertCount(), 0);

    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), (Vector2{40, 40}));
    img->set_type(Image::Type::Sliced);
    EXPECT_EQ(img->preferredWidth(), 20);  // the borders
}

class Squash : public Component, public IMeshModifier {
public:
    // PopulateUIVertex fills a local vertex, so the change takes effect only through SetUIVertex.
    // Halving is not repeatable: the modifier has to get a newly built mesh each time or the image
    // would keep shrinking.
    void ModifyMesh(VertexHelper& vh) override {
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.position.y *= 0.5f;
            vh.SetUIVertex(v, i);
        }
        ++calls;
    }
    int calls = 0;
};

TEST_F(GraphicTest, MeshesRebuildWhenChangedAndModifiersApply) {
    Image* img = Graphic("Icon", {0, 0}, {100, 100});
    auto* squash = img->gameObject().AddComponent<Squash>();
    engine().RunFrame();
    // Vertex 1 is the upper left corner, at 50 before the modifier halves it. At a height of 200
    // it goes from 100 to 50.
    EXPECT_EQ(img->mesh().vertices()[1].position.y, 25);
    const int builds = img->meshBuildCount();
    engine().RunFrames(5);
    EXPECT_EQ(img->meshBuildCount(), builds);
    img->rectTransform()->set_sizeDelta({100, 200});
    engine().RunFrame();
    EXPECT_EQ(img->meshBuildCount(), builds + 1);
    EXPECT_EQ(img->mesh().vertices()[1].position.y, 50);
    EXPECT_EQ(squash->calls, img->meshBuildCount());
}

TEST_F(GraphicTest, MeshesFollowAnAncestorsSizeAndTheRootCanvasScale) {
    // A graphic stretched two levels under a panel takes its size from the panel; one on
    // a canvas nested under the root canvas takes its scale from the root.
    RectTransform* panel = Rect("Panel", {0, 0}, {200, 100});
    RectTransform* row = Rect("Row", {0, 0}, {0, 0}, &panel->gameObject(), {0, 0}, {1, 1});
    // The negative size is an inset: the image is 20 narrower than its row, which is as wide as
    // the panel, so 180 at first and 280 after the panel grows to 300.
    auto* fill = Rect("Fill", {0, 0}, {-20, 0}, &row->gameObject(), {0, 0}, {1, 1})->gameObject().AddComponent<Image>();
    GameObject* nested = &Rect("Nested", {0, 0}, {50, 50})->gameObject();
    nested->AddComponent<Canvas>();
    Image* badge = Graphic("Badge", {0, 0}, {10, 10}, nested);
    engine().RunFrame();
    const int fills = fill->meshBuildCount(), badges = badge->meshBuildCount();
    engine().RunFrames(3);
    EXPECT_EQ(fill->meshBuildCount(), fills) << "nothing changed";
    EXPECT_EQ(badge->meshBuildCount(), badges);

    panel->set_sizeDelta({300, 100});
    engine().RunFrame();
    // Rebuilt by the canvas's update, before anything reads the mesh.
    EXPECT_EQ(fill->meshBuildCount(), fills + 1);
    EXPECT_EQ(badge->meshBuildCount(), badges);
    const auto& quad = fill->mesh().vertices();
    EXPECT_EQ(quad[2].position.x - quad[0].position.x, 280);

    canvas->set_scaleFactor(2);
    engine().RunFrame();
    // Counted from the first reading: one build for the panel's new size and one for the scale.
    EXPECT_EQ(fill->meshBuildCount(), fills + 2);
    EXPECT_EQ(badge->meshBuildCount(), badges + 1) << "the nested canvas's graphic is scaled by the root";
}

TEST_F(GraphicTest, FadesTweenAlphaOnGraphicsAndGroups) {
    Image* img = Graphic("Mask", {0, 0}, {100, 100});
    img->set_color({0, 0, 0, 0});
    auto* group = img->gameObject().AddComponent<CanvasGroup>();
    TweenFade(*img, 0.8f, 0.4f).SetEase(anim::Ease::Linear);
    TweenFade(*group, 0, 0.2f).SetEase(anim::Ease::Linear);
    // Twelve frames make 0.2 seconds: half of the image's fade, so 0.8 / 2 = 0.4, and all of the
    // group's.
    engine().RunFrames(12);
    EXPECT_NEAR(img->color().a, 0.4f, 1e-4f);
    EXPECT_EQ(group->alpha(), 0);
    // The image's own alpha times the group's: 0.4 * 0.
    EXPECT_NEAR(img->effectiveAlpha(), 0, 1e-6f);
    EXPECT_TRUE(anim::Tweens::IsTweening(img));
    // Stops the fade where it stands. Left running, it would reach 0.8 within the next twelve
    // frames.
    anim::Tweens::Kill(img);
    engine().RunFrames(12);
    EXPECT_NEAR(img->color().a, 0.4f, 1e-4f);
}

}  // namespace
}  // namespace engine::ui::test
