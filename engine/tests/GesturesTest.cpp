/*
 * Feeds pointer strokes through Input and checks which gesture events come out, in what order and
 * with what values. SetUp adds a GestureRecognizer to the scene and subscribes handlers that
 * append a word per event to seen_, sum the drags and keep the last swipe delta. Each injected
 * change is followed by a frame, as the recognizer sees input when the engine runs.
 */
#include "engine/Gestures.h"

#include <string>
#include <vector>

#include "engine/tests/EngineFixture.h"

namespace engine {
namespace {

class GesturesTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Gestures::Reset();
        GameObject::Create("Gestures")->AddComponent<GestureRecognizer>();
        // The handlers capture this while the events are static, so they must not outlive the
        // fixture.
        Gestures::OnFingerDown += [this](const Finger&) { seen_.push_back("down"); };
        Gestures::OnFingerUp += [this](const Finger&) { seen_.push_back("up"); };
        Gestures::OnFingerSwipe += [this](const Finger& f) {
            seen_.push_back("swipe " + std::to_string(static_cast<int>(f.swipeDirection)));
            swipe_ = f.swipeScreenDelta;
        };
        Gestures::OnFingerSoloDrag += [this](Vector2 d) {
            seen_.push_back("drag");
            drags_ += d;
        };
    }
    void TearDown() override {
        Gestures::Reset();
        EngineTest::TearDown();
    }
    // Down at `from`, `steps` moves one frame apart to `to`, up there.
    void Stroke(Vector2 from, Vector2 to, int steps) {
        Input::InjectPointerDown(from);
        engine().RunFrame();
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the division from being done in integers. With 4 steps the pointer is
            // at 0.25, 0.5, 0.75 and 1 of the way, so the last move lands exactly on `to`.
            Input::InjectPointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
            engine().RunFrame();
        }
        Input::InjectPointerUp(to);
        engine().RunFrame();
    }
    std::vector<std::string> seen_;
    Vector2 drags_, swipe_;
};

TEST_F(GesturesTest, ATapIsDownThenUpWithoutDrag) {
    // A movement of 3 along x is too small to count as a drag.
    Stroke({100, 100}, {103, 100}, 1);
    EXPECT_EQ(seen_, (std::vector<std::string>{"down", "up"}));
}

TEST_F(GesturesTest, AQuickStrokeDragsThenSwipesWithItsDirection) {
    struct Case {
        Vector2 to;
        SwipeDirection direction;
    };
    // The larger axis decides the direction, and y grows upwards. From {100, 100} to {-100, 120}
    // the stroke is {-200, 20}, so it is Left in spite of the slight rise.
    const Case cases[] = {{{100, 300}, SwipeDirection::Up},
                          {{100, -100}, SwipeDirection::Down},
                          {{-100, 120}, SwipeDirection::Left},
                          {{300, 90}, SwipeDirection::Right}};
    for (const auto& c : cases) {
        seen_.clear();
        drags_ = {};
        Stroke({100, 100}, c.to, 4);
        // The shortest valid sequence is down, drag, swipe, up. Extra drags may come in the
        // middle, so the checks below count from both ends.
        ASSERT_GE(seen_.size(), 4u);
        EXPECT_EQ(seen_.front(), "down");
        EXPECT_EQ(seen_[1], "drag");
        EXPECT_EQ(seen_[seen_.size() - 2], "swipe " + std::to_string(static_cast<int>(c.direction)));
        EXPECT_EQ(seen_.back(), "up");
        // The drags add up to the whole movement, the first one included.
        EXPECT_FLOAT_EQ(drags_.x, c.to.x - 100);
        EXPECT_FLOAT_EQ(drags_.y, c.to.y - 100);
        EXPECT_FLOAT_EQ(swipe_.x, c.to.x - 100);
    }
}

TEST_F(GesturesTest, ASlowStrokeIsADragButNoSwipe) {
    // This covers 300, more than the roughly 200 of the quick strokes, so a missing swipe comes
    // from the speed and not from the distance.
    Stroke({100, 100}, {100, 400}, 60);  // one second
    EXPECT_EQ(seen_.front(), "down");
    EXPECT_EQ(seen_.back(), "up");
    // rfind with position 0 can match only at the start, so this tests for the prefix "swipe".
    for (const auto& s : seen_) EXPECT_EQ(s.rfind("swipe", 0), std::string::npos);
}

TEST_F(GesturesTest, TheFingerPositionFollowsThePointer) {
    Input::InjectPointerDown({10, 20});
    engine().RunFrame();
    Input::InjectPointerMove({40, 60});
    engine().RunFrame();
    EXPECT_EQ(Gestures::FingerCount(), 1);
    EXPECT_FLOAT_EQ(Gestures::FirstFingerScreenPosition().x, 40);
    // With a single finger down, the centre is that finger's own position.
    EXPECT_FLOAT_EQ(Gestures::FingerCentre().y, 60);
    Input::InjectPointerUp({40, 60});
    engine().RunFrame();
    EXPECT_EQ(Gestures::FingerCount(), 0);
}

}  // namespace
}  // namespace engine
