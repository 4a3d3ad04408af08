/*
 * Presses a button as a finger would and checks what the press hits, whether the button's handler
 * runs and what a probe on the button hears. The fixture's button carries a label and one listener
 * that counts clicks; a PressProbe adds a listener of its own for as long as it lives. The later
 * tests ask without pressing: whether a player could press the control now, and where its centre
 * lies once it has left the screen.
 */
#include <gtest/gtest.h>

#include "engine/ui/Mask.h"
#include "engine/ui/Press.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::ui::test {
namespace {

class PressTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        button = Graphic("Button", {0, 0}, {200, 100})->gameObject().AddComponent<Button>();
        Graphic("Label", {0, 0}, {100, 40}, &button->gameObject());
        button->onClick().AddListener([this] { ++clicks; });
    }
    // A press at the button's centre and its release, as a finger makes them.
    PressReach Press() {
        const Vector2 at = ScreenCenterOf(button->gameObject());
        // What was hit is taken at the press, before the release that completes the click and runs
        // the handlers.
        PressReach reach = PressDown(at);
        PressUp(at);
        return reach;
    }
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(PressTest, APressReachesTheButtonOrOneOfItsPartsAndItsProbeHearsTheClick) {
    PressProbe probe(*button);
    ASSERT_TRUE(probe.listening());
    const PressReach reach = Press();
    ASSERT_TRUE(reach.hit);
    EXPECT_EQ(reach.hit->name(), "Label") << "the topmost part under the centre";
    EXPECT_TRUE(reach.Reaches(button->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe.calls(), 1);
}

TEST_F(PressTest, ACoverTakesThePressAndTheHandlerDoesNotRun) {
    // Made after the button under the same canvas and larger than it, the cover is drawn on top
    // and takes the press.
    Graphic("Cover", {0, 0}, {400, 400});
    PressProbe probe(*button);
    const PressReach reach = Press();
    ASSERT_TRUE(reach.hit);
    EXPECT_EQ(reach.hit->name(), "Cover");
    EXPECT_FALSE(reach.Reaches(button->gameObject()));
    EXPECT_EQ(probe.calls(), 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PressTest, AButtonWithNoGraphicIsReachedByNothing) {
    // The place is clear of the fixture's button, which reaches only 100 across and 50 up from the
    // centre, so nothing else can be hit.
    auto* bare = Rect("Bare", {300, 300}, {100, 100})->gameObject().AddComponent<Button>();
    const PressReach reach = PressDown(ScreenCenterOf(bare->gameObject()));
    PressUp(ScreenCenterOf(bare->gameObject()));
    // With no hit the pointer is null, and Reaches must still answer false.
    EXPECT_FALSE(reach.hit);
    EXPECT_FALSE(reach.Reaches(bare->gameObject()));
}

TEST_F(PressTest, TheProbeLeavesWithItsScopeAndOutlivesItsControl) {
    {
        PressProbe probe(*button);
        // The fixture's own listener and the probe's.
        EXPECT_EQ(button->onClick().listenerCount(), 2);
    }
    EXPECT_EQ(button->onClick().listenerCount(), 1);
    auto probe = std::make_unique<PressProbe>(*button);
    Destroy(&button->gameObject());
    // The frame lets the destruction finish, so that the probe really is the last to go. The
    // button pointer must not be used from here on.
    engine().RunFrame();
    probe.reset();  // the control is gone: nothing to take the listener from
}

TEST_F(PressTest, PressableNowIsWhatAPlayerSeesAndMayPress) {
    EXPECT_TRUE(IsPressableNow(*button));
    // The rows act on the same button, so each undo must restore it fully or the next row would
    // fail for the wrong reason. The check after the undo shows that the row's own change was the
    // cause.
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    } cases[] = {
        {"not interactable", [&] { button->set_interactable(false); }, [&] { button->set_interactable(true); }},
        {"a transparent group above",
         [&] { button->gameObject().AddComponent<CanvasGroup>()->set_alpha(0); },
         [&] { button->gameObject().GetComponent<CanvasGroup>()->set_alpha(1); }},
        {"no area", [&] { button->gameObject().GetComponent<RectTransform>()->set_sizeDelta({0, 100}); },
         [&] { button->gameObject().GetComponent<RectTransform>()->set_sizeDelta({200, 100}); }},
        {"off the screen", [&] { button->gameObject().GetComponent<RectTransform>()->set_anchoredPosition({0, 5000}); },
         [&] { button->gameObject().GetComponent<RectTransform>()->set_anchoredPosition({0, 0}); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_FALSE(IsPressableNow(*button)) << c.what;
        c.undo();
        EXPECT_TRUE(IsPressableNow(*button)) << "after " << c.what;
    }
}

TEST_F(PressTest, ARowScrolledOutOfItsMaskedViewIsNotPressable) {
    RectTransform* view = Rect("View", {0, 0}, {300, 300});
    view->gameObject().AddComponent<RectMask2D>();
    auto* inside = Graphic("In", {0, 0}, {100, 50}, &view->gameObject())->gameObject().AddComponent<Button>();
    // It spans 375 to 425 above the centre: outside the view, which ends at 150, but well inside
    // the screen, which ends at 960.
    auto* outside = Graphic("Out", {0, 400}, {100, 50}, &view->gameObject())->gameObject().AddComponent<Button>();
    EXPECT_TRUE(IsPressableNow(*inside));
    EXPECT_FALSE(IsPressableNow(*outside));
    // Hidden by its view, not by the screen's edge.
    EXPECT_FALSE(OffScreenCenter(*outside));
}

TEST_F(PressTest, AControlPastTheScreensEdgeSaysWhereItsCentreLies) {
    EXPECT_FALSE(OffScreenCenter(*button)) << "on the screen";
    auto* rect = button->gameObject().GetComponent<RectTransform>();
    rect->set_anchoredPosition({0, 5000});
    const std::optional<Vector2> at = OffScreenCenter(*button);
    ASSERT_TRUE(at);
    // The point is given in screen pixels even though it lies beyond the screen: 960 + 5000 = 5960
    // up.
    EXPECT_EQ(*at, ScreenCenterOf(button->gameObject()));
    button->set_interactable(false);
    EXPECT_FALSE(OffScreenCenter(*button)) << "a player could not press it anywhere";
}

}  // namespace
}  // namespace engine::ui::test
