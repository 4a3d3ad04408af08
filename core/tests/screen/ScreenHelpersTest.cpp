/*
 * Checks the small helpers behind the game's screens against hand-worked results: aspect scaling,
 * Bezier points, easing, reply heads, animation relays, layers, text width, transforms and
 * screenshots. The fixture sits on the services fixture and clears the core fakes before and after
 * a test, since tests may install their own. Screen size is global state, so tests that depend on
 * it set it before they create a component or camera that reads it. The capture test is the
 * longest path: a painted framebuffer goes through a pixel-aligned camera and ScreenShotsUtils,
 * and the JPEG that comes out is decoded again to inspect its pixels.
 */
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include "core/Bezier.h"
#include "core/CustomExtensions.h"
#include "core/ScreenAdaptation.h"
#include "core/ScreenShotsUtils.h"
#include "core/SceneObjectUtils.h"
#include "core/UIUtils.h"
#include "core/tests/CoreFakes.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "rpc.pb.h"

namespace game {
namespace {

using engine::Vector3;

// The default tolerance lets a table hold rounded values, such as 6.923 for 6.92308. The three
// axes are checked separately, so a failure names the axis. It is reported at these lines, not at
// the caller's, which is why a table loop needs a trace to show its row.
void ExpectNear(Vector3 expected, Vector3 actual, float eps = 1e-3f) {
    EXPECT_NEAR(expected.x, actual.x, eps);
    EXPECT_NEAR(expected.y, actual.y, eps);
    EXPECT_NEAR(expected.z, actual.z, eps);
}

class ScreenHelpersTest : public test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        test::ResetCoreFakes();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the fakes go while the services are still up. A
        // fake may hold a pointer to an object of its test, such as the camera in the capture
        // test.
        test::ResetCoreFakes();
        ServicesTest::TearDown();
    }
};

TEST_F(ScreenHelpersTest, Vec3ChangeFollowsTheAspect) {
    // The expected x is 10 * (w / h) * 1.5. For 1080 x 2340 that is 10 * 0.4615 * 1.5 = 6.923. For
    // 1536 x 2048 it would be 11.25, which is reached only with matchWidth; without it the factor
    // stops at 1 and x stays 10. The y and z flags are off, so those axes keep their 10.
    const struct {
        int w, h;
        bool matchWidth;
        Vector3 expected;
    } cases[] = {
        {1080, 2340, false, {6.923f, 10, 10}},
        {1536, 2048, false, {10, 10, 10}},
        {1536, 2048, true, {11.25f, 10, 10}},
        {1080, 2340, true, {6.923f, 10, 10}},
        {1080, 0, true, {10, 10, 10}},  // no screen size yet: unchanged, not NaN
    };
    for (const auto& c : cases) {
        engine::Screen::SetResolution(c.w, c.h);
        ExpectNear(c.expected, SizeAdaptive::Vec3Change({10, 10, 10}, true, false, false, c.matchWidth));
    }
    // Needed again because the last row of the table left the screen with a height of 0. With all
    // three flags on, one factor applies to the three axes.
    engine::Screen::SetResolution(1080, 2340);
    ExpectNear({6.923f, 6.923f, 6.923f}, SizeAdaptive::Vec3Change({10, 10, 10}, true, true, true, false));
}

TEST_F(ScreenHelpersTest, SliderPanelMarginsGrowWithTheAspect) {
    // (screen, lower-left offset, upper-right offset) for a rectangle designed without margins.
    const struct {
        int w, h;
        float left, bottom, right, top;
    } cases[] = {
        {640, 1138, 0, 0, 0, 0},         // the reference aspect: as designed
        {1080, 2340, 0, 0, 0, 0},        // narrower: as designed
        {1080, 1920, 0.027f, 0.009f, 0.027f, 0.019f},  // s = 0.5625, a hair above the reference
        {1536, 2048, 46, 16, 46, 32},    // 3:4, the full margins
        {2048, 1536, 46, 16, 46, 32},    // wider still: capped
        {1080, 0, 0, 0, 0, 0},           // no screen size yet: as designed, not NaN
    };
    for (const auto& c : cases) {
        engine::Screen::SetResolution(c.w, c.h);
        auto* go = engine::GameObject::Create("Panel");
        auto* rect = go->AddComponent<engine::ui::RectTransform>();
        // Anchors at the parent's corners with a zero size delta make both offsets zero, so
        // whatever is read below was put there by the adapter.
        rect->set_anchorMin({0, 0});
        rect->set_anchorMax({1, 1});
        rect->set_sizeDelta({0, 0});
        // Added last on purpose: no frame runs before the checks, so the margins are worked out
        // while the component is being added, from the screen size and rectangle as they are then.
        go->AddComponent<SliderPanelAdaptiver>();
        EXPECT_NEAR(c.left, rect->offsetMin().x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(c.bottom, rect->offsetMin().y, 0.01f) << c.w << "x" << c.h;
        // The upper-right offset is negative because that corner moves inwards, while the table
        // holds margins as positive lengths.
        EXPECT_NEAR(-c.right, rect->offsetMax().x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(-c.top, rect->offsetMax().y, 0.01f) << c.w << "x" << c.h;
    }
}

TEST_F(ScreenHelpersTest, BezierPoints) {
    // The x values are evenly spaced, so x grows in step with the parameter, while y alternates
    // between 0 and 2 and shows the weights. For four points at 0.25 the weights are 27, 27, 9 and
    // 1 over 64, so y = (27 * 2 + 1 * 2) / 64 = 0.875. Parameters outside 0 to 1 land on the end
    // points.
    const Vector3 a{0, 0, 0}, b{1, 2, 0}, c{2, 0, 0}, d{3, 2, 0}, e{4, 0, 0}, f{5, 2, 0};
    const struct {
        Vector3 point;
        Vector3 expected;
    } cases[] = {
        {Bezier::GetPoint(a, b, c, 0.5f), {1, 1, 0}},
        {Bezier::GetPoint(a, b, c, 0), a},
        {Bezier::GetPoint(a, b, c, 1.5f), c},
        {Bezier::GetPoint(a, b, c, -1), a},
        {Bezier::GetPoint(a, {1, 3, 0}, {2, 3, 0}, d, 0.5f), {1.5f, 2.5f, 0}},  // 1 3 3 1 / 8
        {Bezier::GetPoint(a, b, c, d, e, 0.5f), {2, 1, 0}},                       // 1 4 6 4 1 / 16
        {Bezier::GetPoint(a, b, c, d, e, f, 0.5f), {2.5f, 1, 0}},                 // 1 5 10 10 5 1 / 32
        {Bezier::GetPoint(a, b, c, d, e, f, 1), f},
        {Bezier::GetPoint(a, b, c, d, 0.25f), {0.75f, 0.875f, 0}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Names the failing row, since the checks themselves sit in the shared helper.
        SCOPED_TRACE(i);
        ExpectNear(cases[i].expected, cases[i].point);
    }
}

TEST_F(ScreenHelpersTest, LinearEasingClamps) {
    const struct {
        float value, expected;
    } cases[] = {{2, 10}, {-1, 0}, {0.25f, 2.5f}, {1, 10}, {0, 0}};
    // The third argument is a fraction of the way, held to 0 to 1: 0.25 gives 2.5, while 2 gives
    // the end value 10 and -1 the start value 0.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.expected, EasingCurves::linear(0, 10, c.value)) << c.value;
}

TEST_F(ScreenHelpersTest, ReplyHeadSuccess) {
    // A head whose code was never set counts as success, because an unset protobuf number reads as
    // zero. A missing head counts as failure, so callers can pass a null one.
    pb::RpcRspHead ok, refused;
    refused.set_code(1004);
    EXPECT_FALSE(CustomExtensions::IsOKRet(nullptr));
    EXPECT_TRUE(CustomExtensions::IsOKRet(&ok));
    EXPECT_FALSE(CustomExtensions::IsOKRet(&refused));
    EXPECT_TRUE(CustomExtensions::EqualsAny("b", {"a", "b"}));
    // The comparison is case-sensitive, and an empty candidate list matches nothing.
    EXPECT_FALSE(CustomExtensions::EqualsAny("B", {"a", "b"}));
    EXPECT_FALSE(CustomExtensions::EqualsAny("a", {}));
}

TEST_F(ScreenHelpersTest, AnimEventsReachTheCallbacksInOrder) {
    auto* relay = engine::GameObject::Create("Anim")->AddComponent<AnimEventTransmit>();
    relay->AnimInvoke("nothing set");  // does nothing
    std::vector<std::string> calls;
    relay->callBack = [&] { calls.push_back("plain"); };
    relay->callBackString = [&](const std::string& s) { calls.push_back(s); };
    // One event feeds both callbacks, the one without an argument first, so a single call must
    // leave two entries.
    relay->AnimInvoke("hit");
    EXPECT_EQ((std::vector<std::string>{"plain", "hit"}), calls);
}

TEST_F(ScreenHelpersTest, AutoResetPositionRestoresOnDisable) {
    auto* go = engine::GameObject::Create("Fx");
    go->transform().set_position({1, 2, 3});
    // The position to return to is taken as the component is added. That is why the object is
    // placed before this line and moved after it.
    auto* reset = go->AddComponent<AutoResetPosition>();
    go->transform().set_position({9, 9, 9});
    // Disabling restores the position at once; no frame is run before the check.
    reset->set_enabled(false);
    ExpectNear({1, 2, 3}, go->transform().position());
}

TEST_F(ScreenHelpersTest, UILayerAndAlpha) {
    auto* go = engine::GameObject::Create("Label");
    EXPECT_FALSE(UIUtils::IsUILayer(nullptr));
    // A new object's layer is neither of the two that count as UI. Both the plain UI layer and the
    // effect layer do.
    EXPECT_FALSE(UIUtils::IsUILayer(go));
    go->set_layer(UIUtils::UILayer);
    EXPECT_TRUE(UIUtils::IsUILayer(go));
    go->set_layer(UIUtils::UIEffectLayer);
    EXPECT_TRUE(UIUtils::IsUILayer(go));

    auto* graphic = go->AddComponent<engine::ui::Graphic>();
    graphic->set_color({0.2f, 0.4f, 0.6f, 1});
    UIUtils::SetAlpha(graphic, 0.5f);
    EXPECT_FLOAT_EQ(0.5f, graphic->color().a);
    // Green stands for the colour channels, which a change of alpha must leave as they were.
    EXPECT_FLOAT_EQ(0.4f, graphic->color().g);
}

TEST_F(ScreenHelpersTest, CharWidthSumsTheAdvances) {
    // The font is made at size 32 but measured at 20, so the results must follow the requested
    // size: 20 / 2 = 10 for a Latin letter and 20 for a CJK one.
    const engine::assets::Font font("Arial", 32);  // default metrics: half the size below U+2E80, full above
    EXPECT_EQ(0, UIUtils::GetCharWidth(nullptr, 20, "abc"));
    EXPECT_EQ(0, UIUtils::GetCharWidth(&font, 20, ""));
    EXPECT_EQ(30, UIUtils::GetCharWidth(&font, 20, "abc"));
    // The CJK letter takes several bytes in UTF-8 yet must add one advance. Summing over bytes
    // would give more than 30.
    EXPECT_EQ(10 + 20, UIUtils::GetCharWidth(&font, 20, "a\u4e2d"));  // one Latin, one CJK
}

TEST_F(ScreenHelpersTest, AsLocalToWorldTreatsTheSpaceAsParent) {
    auto* target = engine::GameObject::Create("Target");
    target->transform().set_localPosition({1, 0, 0});
    target->transform().set_localScale({2, 2, 2});
    SceneObjectUtils::AsLocalToWorld(&target->transform(), Vector3{10, 0, 0}, Vector3{0, 0, 90}, Vector3{2, 1, 1});
    ExpectNear({10, 2, 0}, target->transform().position());  // (1, 0, 0) scaled by 2, turned 90 degrees
    // The scale is divided by the given one, axis by axis: 2 / 2, 2 / 1 and 2 / 1. The position
    // above was multiplied by it instead, so the two must not be swapped.
    ExpectNear({1, 2, 2}, target->transform().localScale());
    ExpectNear({0, 0, 90}, target->transform().eulerAngles());
    ASSERT_NE(nullptr, SceneObjectUtils::tempTransform());
    // The helper's scratch transform outlives the call but is left inactive, so it takes no part
    // in the scene.
    EXPECT_FALSE(SceneObjectUtils::tempTransform()->gameObject().activeSelf());
    // The first call adds the component and the second must find that same one, not add another.
    EXPECT_EQ(SceneObjectUtils::EnsureComponent<AnimEventTransmit>(target),
              SceneObjectUtils::EnsureComponent<AnimEventTransmit>(target));
}

// An orthographic UI camera whose world units are screen pixels.
engine::Camera* PixelCamera() {
    auto* go = engine::GameObject::Create("UICamera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->set_orthographic(true);
    // The orthographic size is half the visible height, so half the screen height makes one unit
    // one pixel. With the camera at the screen's centre, world (0, 0) falls on the lower-left
    // corner. Both lines read the current resolution, so it has to be set before this function is
    // called.
    camera->set_orthographicSize(engine::Screen::height() / 2.0f);
    go->transform().set_position({engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, -100});
    return camera;
}

// Pixels are packed without row padding, three bytes each: pixel (x, y) starts at (y * width + x)
// * 3.
struct Decoded {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // top row first
};

// Reads the header first, because its width and height size the buffer for the second step. The
// checks are EXPECTs since gtest's ASSERTs need a function returning void. Callers therefore
// assert the size before they index into the pixels.
Decoded Decode(const std::vector<std::uint8_t>& jpeg) {
    Decoded d;
    tjhandle h = tjInitDecompress();
    int subsampling, colorspace;
    EXPECT_EQ(0, tjDecompressHeader3(h, jpeg.data(), jpeg.size(), &d.width, &d.height, &subsampling, &colorspace));
    d.rgb.resize(static_cast<std::size_t>(d.width) * d.height * 3);
    // A pitch of 0 means tightly packed rows, and no flags means the top row comes first, which is
    // the layout Decoded promises.
    EXPECT_EQ(0, tjDecompress2(h, jpeg.data(), jpeg.size(), d.rgb.data(), d.width, 0, d.height, TJPF_RGB, 0));
    tjDestroy(h);
    return d;
}

TEST_F(ScreenHelpersTest, CaptureScalesTheAreaToTheShareWidth) {
    engine::Screen::SetResolution(1920, 1080);
    engine::Camera* camera = PixelCamera();
    test::InstallCoreFakes({.UiCamera = [camera] { return camera; }});
    // A 1280 x 720 area at (100, 200): its upper half red, its lower half green; the
    // rest of the screen blue.
    ScreenFramebuffer::Fill({0, 0, 1920, 1080}, 0, 0, 255);
    // The framebuffer's y runs upwards: red covers y 560 to 920 and green 200 to 560. The decoded
    // image has its top row first, so red is expected at small row numbers.
    ScreenFramebuffer::Fill({100, 560, 1280, 360}, 255, 0, 0);
    ScreenFramebuffer::Fill({100, 200, 1280, 360}, 0, 255, 0);
    auto* go = engine::GameObject::Create("ShareArea");
    auto* rect = go->AddComponent<engine::ui::RectTransform>();
    // With the pivot in the corner, the position (100, 200) is the area's lower-left corner. A
    // centred pivot would start the area at (-540, -160), partly off the screen.
    rect->set_pivot({0, 0});
    rect->set_sizeDelta({1280, 720});
    go->transform().set_position({100, 200, 0});

    const Decoded image = Decode(ScreenShotsUtils::Capture(rect));
    // 1280 pixels shrink to a width of 640, a ratio of 2, so the height becomes 720 / 2 = 360.
    // These are ASSERTs because the pixel lookup below relies on a row length of 640.
    ASSERT_EQ(640, image.width);
    ASSERT_EQ(360, image.height);
    const auto at = [&](int x, int yFromTop) { return &image.rgb[(static_cast<std::size_t>(yFromTop) * 640 + x) * 3]; };
    // The limits of 240 and 15 leave room for JPEG loss. The samples lie far from the border
    // between the colours at row 180, and the one at x = 5 sits near the edge, where a shifted
    // area would let blue in.
    EXPECT_GT(at(320, 10)[0], 240);   // top: red
    EXPECT_LT(at(320, 10)[1], 15);
    EXPECT_GT(at(320, 350)[1], 240);  // bottom: green
    EXPECT_LT(at(5, 350)[2], 15);     // no blue from outside the area
    EXPECT_EQ(1, Logged("rect=(x:100.00, y:200.00, width:1280.00, height:720.00)"));
    EXPECT_EQ(1, Logged("_shareImageSaveWidth=640, resizeRatio=2"));
}

TEST_F(ScreenHelpersTest, ScaleIsBilinear) {
    // Sampling goes by pixel centres: output pixel i lies at (i + 0.5) * 2 / 4 - 0.5, that is
    // -0.25, 0.25, 0.75 and 1.25. Held to the range 0 to 1, red runs 0, 50, 150, 200.
    RgbImage two{2, 1, {0, 0, 0, 200, 100, 50}};
    const RgbImage four = ScreenShotsUtils::ScaleTexture(two, 4, 1);
    ASSERT_EQ(12u, four.rgb.size());
    EXPECT_EQ(0, four.rgb[0]);
    EXPECT_EQ(50, four.rgb[3]);    // a quarter of the way
    EXPECT_EQ(150, four.rgb[6]);
    EXPECT_EQ(200, four.rgb[9]);
    // An image without pixels and a missing rectangle both give empty bytes, so callers can test
    // for emptiness.
    EXPECT_TRUE(ScreenShotsUtils::GetTextureBytes(RgbImage{}).empty());
    EXPECT_TRUE(ScreenShotsUtils::Capture(nullptr).empty());
}

}  // namespace
}  // namespace game
