/*
 * Checks how a rectangle's anchors, pivot, size and anchored position become a rect and a place,
 * on an overlay canvas and on one in front of a camera. Most tests build a parent of known size,
 * set a child's layout and compare the result with sums done by hand. The screen is 1080 × 1920,
 * so a rectangle at the canvas centre sits at (540, 960). The last test carries a layout from a
 * template to a new parent.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::ui::test {
namespace {

void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

using RectTransformTest = UITest;

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectAndPosition) {
    RectTransform* parent = Rect("Parent", {0, 0}, {400, 200});
    // The rect is measured from the pivot, the local position from the parent's centre. The parent
    // spans -200 to 200 and -100 to 100, so for the top-left row the anchor is (-200, 100), and
    // (10, -5) from it gives (-190, 95). Where the anchors stretch, the size is added to the
    // parent's: 400 - 20 = 380 and 200 - 40 = 160.
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        ::engine::Rect rect;
        Vector2 local;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -5}, {0, -50, 100, 50}, {-190, 95}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}, {0, 0}},
        {"stretched across, pivot at the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 10}, {-200, 0, 400, 30}, {0, -90}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = Rect("Child", {}, {}, &parent->gameObject());
        rt->set_anchorMin(c.anchorMin);
        rt->set_anchorMax(c.anchorMax);
        rt->set_pivot(c.pivot);
        rt->set_sizeDelta(c.sizeDelta);
        rt->set_anchoredPosition(c.anchored);
        EXPECT_EQ(rt->rect(), c.rect) << c.what;
        ExpectNear({rt->localPosition().x, rt->localPosition().y}, c.local, c.what);
        ExpectNear(rt->anchoredPosition(), c.anchored, c.what);
    }
}

// Anchors, size and position set at once leave exactly what the four setters leave,
// whether the rectangle was last moved through the Transform or its parent resized.
TEST_F(RectTransformTest, AnchorsSizeAndPositionAtOnceEqualTheSetters) {
    // The values are uneven on purpose of the comparison: results are checked with ==, not within
    // a tolerance, so a different order of arithmetic in the combined call could show up as a
    // rounding difference.
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, sizeDelta, anchored;
        bool movedThroughTransform, parentResized;
    } cases[] = {
        {"unchanged anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, false, false},
        {"top-left", {0, 1}, {0, 1}, {80, 30}, {12.5f, -7.25f}, false, false},
        {"stretched", {0, 0}, {1, 1}, {-20, -40}, {0.1f, 0.3f}, true, false},
        {"after a parent resize", {0, 1}, {1, 1}, {0, 33}, {-3, -91.7f}, false, true},
        {"after a move and a resize", {0.25f, 0}, {0.75f, 0}, {7, 9}, {1.1f, 2.2f}, true, true},
    };
    for (const Case& c : cases) {
        RectTransform* parent = Rect("Parent", {0, 0}, {400.3f, 200.7f});
        RectTransform* one = Rect("OneByOne", {3, 4}, {50, 60}, &parent->gameObject());
        RectTransform* all = Rect("AtOnce", {3, 4}, {50, 60}, &parent->gameObject());
        for (RectTransform* r : {one, all}) {
            r->set_pivot({0.3f, 0.8f});
            // The move also sets a depth of 2, which the comparison of local positions covers:
            // both ways must treat it alike.
            if (c.movedThroughTransform) r->set_localPosition({17.3f, -4.1f, 2});
        }
        if (c.parentResized) parent->set_sizeDelta({333.3f, 111.1f});
        one->set_anchorMin(c.anchorMin);
        one->set_anchorMax(c.anchorMax);
        one->set_sizeDelta(c.sizeDelta);
        one->set_anchoredPosition(c.anchored);
        all->SetAnchorsSizeAndPosition(c.anchorMin, c.anchorMax, c.sizeDelta, c.anchored);
        EXPECT_EQ(all->localPosition(), one->localPosition()) << c.what;
        EXPECT_EQ(all->anchoredPosition(), one->anchoredPosition()) << c.what;
        EXPECT_EQ(all->rect(), one->rect()) << c.what;
        parent->set_sizeDelta({250, 150});  // both follow their parent alike afterwards
        EXPECT_EQ(all->localPosition(), one->localPosition()) << c.what;
        // Takes both children with it, so each row starts from a fresh parent.
        engine::Destroy(&parent->gameObject());
    }
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsets) {
    RectTransform* parent = Rect("Parent", {0, 0}, {400, 200});
    RectTransform* rt = Rect("Child", {}, {}, &parent->gameObject(), {0, 0}, {1, 1});
    rt->set_offsetMin({10, 20});
    rt->set_offsetMax({-30, -40});
    // Each offset moves one corner from its anchor: 400 - 10 - 30 = 360 and 200 - 20 - 40 = 140.
    EXPECT_EQ(rt->rect().size(), (Vector2{360, 140}));
    ExpectNear(rt->offsetMin(), {10, 20}, "offsetMin");
    ExpectNear(rt->offsetMax(), {-30, -40}, "offsetMax");
    Vector3 corners[4];
    rt->GetLocalCorners(corners);
    // Corners run from the bottom left clockwise, so 1 is the top left, 2 the top right and 3 the
    // bottom right. With a central pivot the first is minus half the size.
    EXPECT_EQ(corners[0], (Vector3{-180, -70, 0}));

    RectTransform* e = Rect("Edge", {}, {}, &parent->gameObject());
    e->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 50);
    // Each call settles one axis and must leave the other as it was: after both, the box is 80
    // wide and 50 high, with its top left at (345, 1045) and its bottom right at (425, 995).
    e->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 80);
    e->GetWorldCorners(corners);  // the parent sits at the screen's centre (540, 960)
    ExpectNear({corners[1].x, corners[1].y}, {540 - 200 + 5, 960 + 100 - 15}, "top-left");
    ExpectNear({corners[3].x, corners[3].y}, {540 - 200 + 85, 960 + 100 - 65}, "bottom-right");
}

TEST_F(RectTransformTest, RootCanvasFillsTheScreenAtItsScale) {
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({750, 1334});
    struct Case {
        // A match of 0 follows the width, 1080 / 750 = 1.44, and 1 follows the height, 1920 / 1334
        // or about 1.4393. Halfway between is the geometric mean, the root of their product, not
        // the plain average.
        float match;
        float scale;
    } cases[] = {{0, 1080 / 750.0f}, {1, 1920 / 1334.0f}, {0.5f, std::sqrt((1080 / 750.0f) * (1920 / 1334.0f))}};
    auto* root = static_cast<RectTransform*>(&canvasObject->transform());
    for (const Case& c : cases) {
        scaler->set_matchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // The canvas measures itself in its own units, so at 1.44 the screen is 750 wide and about
        // 1333.3 high.
        ExpectNear(root->rect().size(), {1080 / c.scale, 1920 / c.scale}, "size");
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(root->position(), (Vector3{540, 960, 0}));
        EXPECT_NEAR(root->localScale().x, c.scale, 1e-4f);
    }
    // A canvas-space point maps back from the screen.
    RectTransform* r = Rect("Button", {100, 0}, {50, 50});
    Vector2 local;
    // The loop leaves the match at 0.5, so the third scale holds here: 100 units are about 144
    // pixels, which puts the button's centre near x = 684.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {540 + 100 * cases[2].scale, 960}, nullptr, local));
    ExpectNear(local, {0, 0}, "centre");
    // Half the button is 25 units or about 36 pixels, so 20 across and 10 up is still inside,
    // while the screen's centre is 144 pixels away.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*r, {540 + 100 * cases[2].scale + 20, 970}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {540, 960}));
    // Scaled to nothing on either axis (a popup before its opening), it holds no point,
    // its own centre included.
    for (Vector3 flat : {Vector3{0, 1, 1}, Vector3{1, 0, 1}, Vector3{0, 0, 1}}) {
        // A zero scale folds a whole axis onto one line, so a screen point has no single local
        // point to map back to.
        r->set_localScale(flat);
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {540 + 100 * cases[2].scale, 960}));
        EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {10, 10}));
    }
}

TEST_F(RectTransformTest, CameraCanvasStandsInFrontOfItsCamera) {
    GameObject* camObject = GameObject::Create("UI Camera");
    camObject->transform().set_position({0, 0, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->set_orthographic(true);
    cam->set_orthographicSize(9.6f);
    canvas->set_renderMode(RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(cam);
    canvas->set_planeDistance(5);
    Canvas::ForceUpdateCanvases();
    // The camera is at -10 and looks along positive z, so a plane distance of 5 gives -5.
    EXPECT_EQ(canvasObject->transform().position(), (Vector3{0, 0, -5}));
    EXPECT_NEAR(canvasObject->transform().localScale().x, 0.01f, 1e-6f);  // 19.2 world units for 1920 pixels
    RectTransform* r = Rect("Logo", {0, 480}, {100, 100});
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, r->position());
    // 480 units at 0.01 are 4.8 in the world, which the camera shows 480 pixels above the screen's
    // centre: 960 + 480 = 1440.
    ExpectNear(screen, {540, 1440}, "projected");
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {560, 1450}, cam, local));
    ExpectNear(local, {20, 10}, "back");
}

}  // namespace
}  // namespace engine::ui::test

namespace engine::ui::test {
namespace {

TEST_F(RectTransformTest, AnchoredPositionsHoldWhenParentsChange) {
    // A window template: a root stretched over its parent, a close button in its
    // top-right corner.
    GameObject* tmpl = GameObject::CreateTemplate("Window");
    auto* root = tmpl->AddComponent<RectTransform>();
    root->set_anchorMin({0, 0});
    root->set_anchorMax({1, 1});
    root->set_sizeDelta({0, 0});
    GameObject* closeGo = GameObject::Create("Close", &tmpl->transform());
    auto* close = closeGo->AddComponent<RectTransform>();
    close->set_anchorMin({1, 1});
    close->set_anchorMax({1, 1});
    close->set_sizeDelta({80, 80});
    close->set_anchoredPosition({-50, -50});

    RectTransform* layer = Rect("Popup", {0, 0}, {1000, 1600});
    GameObject* win = Instantiate(*tmpl, layer);
    auto* copy = static_cast<RectTransform*>(win->transform().Find("Close"));
    // The offset from the anchors is what must survive the new parent. A local position kept from
    // the template would not fit the layer's 1000 × 1600.
    EXPECT_EQ(copy->anchoredPosition(), (Vector2{-50, -50}));
    Vector3 corners[4];
    copy->GetWorldCorners(corners);  // the layer's top-right corner is (1040, 1760) on the screen
    // The centre is 50 in from the corner on both axes and half the button is 40, which leaves a
    // gap of 10.
    ExpectNear({corners[2].x, corners[2].y}, {1040 - 10, 1760 - 10}, "under the layer");

    layer->set_sizeDelta({800, 1200});  // the button follows the corner
    copy->GetWorldCorners(corners);
    ExpectNear({corners[2].x, corners[2].y}, {940 - 10, 1560 - 10}, "after a resize");

    // Moving it through the Transform sets its anchored position.
    copy->set_position({500, 500, 0});
    // The anchors stay at the corner, now (940, 1560), so the new offset is (-440, -1060).
    ExpectNear(copy->anchoredPosition(), {500 - 940, 500 - 1560}, "moved");
}

}  // namespace
}  // namespace engine::ui::test
