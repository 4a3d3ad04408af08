/*
 * Drives the chart's touch handling with injected pointer input and watches where the container
 * goes, which sounds play and which callbacks fire. An engine frame turns the input into gestures,
 * and the handler's own update step then moves the container. Two tests skip the input, one
 * calling the gesture handlers directly and the other the clamping function.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "assets/tests/PlayedSounds.h"
#include "core/Services.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "engine/Gestures.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "screens/map/UIMapAerialViewTouch.h"

namespace game::map::test {
namespace {

using engine::Vector2;

// A 1280 x 3840 chart content on a 1080 x 1920 screen without a UI camera (one content
// unit per pixel): x may move within [-100, 100], y within [-960, 960].
class MapTouchTest : public game::test::ServicesTest {
protected:
    // The screen size is set before the handler is initialised. The movement bounds follow from
    // the content size passed to Initialize, not from the container's own height of 960: (1280 -
    // 1080) / 2 = 100 and (3840 - 1920) / 2 = 960.
    void SetUp() override {
        ServicesTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        engine::GameObject::Create("Gestures")->AddComponent<engine::GestureRecognizer>();
        auto* root = engine::GameObject::Create("Map");
        root->AddComponent<engine::ui::RectTransform>();
        auto* go = engine::GameObject::Create("Container", &root->transform());
        container_ = go->AddComponent<engine::ui::RectTransform>();
        container_->set_sizeDelta({1280, 960});
        touch_ = std::make_unique<UIMapAerialViewTouch>();
        touch_->Initialize(container_, {1280, 3840});
        // Both callbacks only append to a list, so a test can check the order and number of the
        // reports as well as their values.
        touch_->OnTouchStateChanged.Add([this](bool on) { states_.push_back(on); });
        touch_->OnSwipeComplete.Add([this](bool down) { swipes_.push_back(down); });
    }
    // The handler goes first, while the engine and services of the base fixture still exist.
    void TearDown() override {
        touch_.reset();
        ServicesTest::TearDown();
    }
    // One frame, then the map's per-frame step.
    void Frame() {
        // The engine frame must come first: it delivers the injected pointer, and the update step
        // then acts on the result.
        engine().RunFrame();
        if (touch_->TouchEnable()) touch_->DoOnUpdate();
    }
    void Down(Vector2 at) {
        engine::Input::InjectPointerDown(at);
        Frame();
    }
    // Walks the finger in equal steps from where it is now, one frame each. Press with Down first,
    // and keep `steps` at 1 or more. The last step has a fraction of exactly 1 and so lands on
    // `to`; the cast keeps the division from being done in integers.
    void Move(Vector2 to, int steps = 4) {
        const Vector2 from = engine::Gestures::FirstFingerScreenPosition();
        for (int i = 1; i <= steps; ++i) {
            engine::Input::InjectPointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            Frame();
        }
    }
    // Lifts the finger where it last was, so the release adds no movement.
    void Up() {
        engine::Input::InjectPointerUp(engine::Gestures::FirstFingerScreenPosition());
        Frame();
    }
    Vector2 At() const { return container_->anchoredPosition(); }

    game::test::PlayedSounds sounds_;
    engine::ui::RectTransform* container_ = nullptr;
    std::unique_ptr<UIMapAerialViewTouch> touch_;
    std::vector<bool> states_, swipes_;
};

TEST_F(MapTouchTest, ATapPlaysThePressSoundAndReportsTheFingerUp) {
    Down({500, 500});
    Up();
    EXPECT_EQ(sounds_.played(), (std::vector<std::string>{"MapSwipe_press.mp3"}));
    // Only false is reported, because true belongs to a drag and a tap has none.
    EXPECT_EQ(states_, (std::vector<bool>{false}));
    EXPECT_TRUE(swipes_.empty());
}

TEST_F(MapTouchTest, TheContainerFollowsTheFingerWithinItsBounds) {
    struct Case {
        const char* name;
        Vector2 to;
        Vector2 expected;
    };
    // Offsets count from (500, 520), where the drag begins. To (550, 720) is (50, 200) and fits;
    // to (900, 820) is (400, 300) and x stops at 100; to (400, -900) is (-100, -1420) and y stops
    // at -960.
    const Case cases[] = {
        {"inside", {550, 720}, {50, 200}},
        {"beyond x", {900, 820}, {100, 300}},
        {"beyond y", {400, -900}, {-100, -960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one container, so position and recorded states are cleared before the
        // next drag.
        container_->set_anchoredPosition({0, 0});
        states_.clear();
        Down({500, 500});
        // The drag begins here: what the finger moved before it is not followed.
        Move({500, 520}, 1);
        EXPECT_FLOAT_EQ(At().y, 0);
        Move(c.to, 6);
        EXPECT_TRUE(touch_->IsTouching());
        EXPECT_FLOAT_EQ(At().x, c.expected.x);
        EXPECT_FLOAT_EQ(At().y, c.expected.y);
        engine::Input::InjectPointerUp(c.to);
        Frame();
        // Leaves time for any remaining glide before the final state is read.
        engine().RunFor(0.5);
        EXPECT_FALSE(touch_->IsTouching());
        // Only the first and last reports are fixed: a drag opens with true and ends with false.
        EXPECT_EQ(states_.front(), true);
        EXPECT_EQ(states_.back(), false);
    }
}

// The finger lifts before the next frame: the target of the last drag glides in.
TEST_F(MapTouchTest, AReleaseBeforeTheNextFrameGlidesToTheLastTarget) {
    engine::Finger finger;
    touch_->OnFingerSoloDrag({0, 10});  // the drag begins; nothing moves
    touch_->OnFingerSoloDrag({0, 90});
    touch_->OnFingerUp(finger);
    // Lifting the finger moves nothing by itself; the glide shows only after the update step below
    // has run.
    EXPECT_FLOAT_EQ(At().y, 0);
    touch_->DoOnUpdate();
    engine().RunFor(0.05);
    // Strictly between start and target after 0.05 seconds, so the container glides and does not
    // jump; after 0.25 seconds in total it has arrived.
    EXPECT_GT(At().y, 0);
    EXPECT_LT(At().y, 100);
    engine().RunFor(0.2);
    EXPECT_FLOAT_EQ(At().y, 100);
}

TEST_F(MapTouchTest, ASwipeReportsItsDirection) {
    struct Case {
        Vector2 to;
        bool down;
    };
    // Screen y grows upwards, so moving from 500 to 100 is a swipe down. The flag is true for down
    // only: the sideways swipe reports false just like the upward one.
    for (auto c : {Case{{500, 100}, true}, Case{{500, 900}, false}, Case{{100, 500}, false}}) {
        swipes_.clear();
        sounds_.clear();
        Down({500, 500});
        Move(c.to, 3);
        Up();
        EXPECT_EQ(swipes_, (std::vector<bool>{c.down}));
        // Only the last sound is compared, since the press has already played its own.
        EXPECT_EQ(sounds_.played().back(), "MapSwipe_release.mp3");
    }
}

TEST_F(MapTouchTest, WithTouchOffNothingIsHeardOrMoved) {
    // Frame also skips the update step now, so what remains under test is that the gesture
    // handlers themselves stay quiet.
    touch_->set_TouchEnable(false);
    Down({500, 500});
    Move({500, 100}, 3);
    Up();
    EXPECT_TRUE(sounds_.played().empty());
    EXPECT_TRUE(states_.empty());
    EXPECT_TRUE(swipes_.empty());
    EXPECT_FLOAT_EQ(At().y, 0);
}

TEST_F(MapTouchTest, InitialisingTwiceSubscribesOnce) {
    // SetUp has already initialised the handler with the same arguments. A second subscription
    // would show both in the static event counts and in a doubled finger-up report.
    touch_->Initialize(container_, {1280, 3840});
    EXPECT_EQ(engine::Gestures::OnFingerDown.Count(), 1u);
    EXPECT_EQ(engine::Gestures::OnFingerUp.Count(), 1u);
    EXPECT_EQ(engine::Gestures::OnFingerSwipe.Count(), 1u);
    EXPECT_EQ(engine::Gestures::OnFingerSoloDrag.Count(), 1u);
    Down({500, 500});
    Up();
    EXPECT_EQ(states_.size(), 1u);
    // The gesture events are static and outlive the handler, so its subscriptions must be taken
    // back explicitly.
    touch_->Destroy();
    EXPECT_EQ(engine::Gestures::OnFingerDown.Count(), 0u);
}

TEST_F(MapTouchTest, ClampKeepsTheContentOverTheScreen) {
    EXPECT_FLOAT_EQ(touch_->ClampPos({500, 0}, {1, 1}).x, 100);
    EXPECT_FLOAT_EQ(touch_->ClampPos({-500, 0}, {1, 1}).x, -100);
    // A larger scale widens the bounds.
    EXPECT_FLOAT_EQ(touch_->ClampPos({500, 0}, {2, 1}).x, 500);
}

}  // namespace
}  // namespace game::map::test
