// The long-press button's finger events, held seconds and long press on the virtual
// clock; the override hooks and the line the ball prepares.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LineRenderer.h"
#include "engine/Time.h"
#include "engine/ui/tests/UIFixture.h"
#include "features/main/BallController.h"
#include "features/main/HardCode.h"
#include "ui/LongPressButton.h"

namespace game::test {
namespace {

using engine::ui::PointerDown;
using engine::ui::PointerMove;
using engine::ui::PointerUp;

// Puts one button on a pressable image around the origin and logs its callbacks in order, so tests
// can check the sequence and not just the counts. Held seconds go to a list of their own, since
// they arrive frame by frame.
class LongPressButtonTest : public engine::ui::test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        auto* image = Graphic("Press", {0, 0}, {100, 100});
        button = image->gameObject().AddComponent<LongPressButton>();
        button->DurationThreshold = 0.5f;
        button->OnFingerDown += [this] { events.push_back("down"); };
        button->OnFingerUp += [this] { events.push_back("up"); };
        button->OnLongPress += [this] { events.push_back("long"); };
        button->OnPressing += [this](float held) { pressing.push_back(held); };
        button->onClick().AddListener([this] { events.push_back("click"); });
        engine().RunFrame();
    }
    LongPressButton* button = nullptr;
    std::vector<std::string> events;
    std::vector<float> pressing;
    float pressedAt = 0;
};

// The long press needs a hold strictly longer than the threshold. Three frames land exactly on it
// and give nothing; the fourth goes past it and fires.
TEST_F(LongPressButtonTest, TheLongPressComesTheFrameAfterTheThreshold) {
    PointerDown(At({0, 0}));
    pressedAt = engine::Time::time();
    EXPECT_TRUE(button->IsPointerDown());
    EXPECT_FALSE(button->CanTriggerClick());
    // The threshold is exactly what the button will read three frames on.
    double at = engine::Time::timeAsDouble();
    // Sums the frame steps in double and narrows once at the end. Adding floats could round
    // differently, and the exact comparison of the held time below would then fail.
    for (int i = 0; i < 3; ++i) at += engine::Engine::Options{}.fastDeltaSeconds;
    button->DurationThreshold = static_cast<float>(at) - pressedAt;
    for (int i = 0; i < 3; ++i) engine().RunFrame();
    EXPECT_EQ(events, std::vector<std::string>{"down"}) << "held exactly the threshold";
    ASSERT_EQ(pressing.size(), 3u);
    EXPECT_EQ(pressing.back(), button->DurationThreshold);
    engine().RunFrame();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "long"}));
    // Counted after the long press has fired, so one more frame with the finger still down must
    // add nothing.
    const std::size_t pressed = pressing.size();
    engine().RunFrame();
    EXPECT_EQ(pressing.size(), pressed) << "no pressing after the long press";
    PointerUp(At({0, 0}));
    EXPECT_TRUE(button->CanTriggerClick());
    EXPECT_FALSE(button->IsPointerDown());
    EXPECT_EQ(events, (std::vector<std::string>{"down", "long", "up", "click"})) << "the click still fires";
}

// Leaving the button ends the press with an "up", and the real release sends a second one.
// Handlers of OnFingerUp must therefore cope with two calls for one "down".
TEST_F(LongPressButtonTest, SlidingOffEndsThePressTwiceAndNoClick) {
    PointerDown(At({0, 0}));
    engine().RunFrame();
    PointerMove(At({300, 0}));
    EXPECT_FALSE(button->IsPointerDown());
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    // One second is twice the 0.5 s threshold, so a press that was still being timed would have
    // fired by now.
    engine().RunFor(1.0);
    EXPECT_EQ(events.size(), 2u) << "no long press once off";
    PointerUp(At({300, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "up"}));
    EXPECT_FALSE(button->CanTriggerClick());
}

// One frame of holding gives one held time, already above zero; the release adds no further entry.
TEST_F(LongPressButtonTest, AShortTapIsAClickWithoutLongPress) {
    PointerDown(At({0, 0}));
    engine().RunFrame();
    PointerUp(At({0, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(button->CanTriggerClick());
    ASSERT_EQ(pressing.size(), 1u);
    EXPECT_GT(pressing[0], 0.0f);
}

TEST_F(LongPressButtonTest, HooksPassTheirValuesAndTheBallPreparesItsLine) {
    EXPECT_EQ(HardCode::SelfIslandId(12), 12);
    EXPECT_TRUE(HardCode::ShowNoticeBoard(true));
    EXPECT_FALSE(HardCode::ShowNoticeBoard(false));
    EXPECT_FALSE(HardCode::Editor_UseGuestOnTencent());
    EXPECT_TRUE(HardCode::Editor_RecallShow(true));

    engine::GameObject* ball = engine::GameObject::Create("Ball");
    auto* line = ball->AddComponent<engine::LineRenderer>();
    ball->AddComponent<BallController>();
    // Adding the component leaves the line empty; its 100 points are there only after a frame has
    // run.
    EXPECT_EQ(line->positionCount(), 0);
    engine().RunFrame();
    EXPECT_EQ(line->positionCount(), 100);
}

}  // namespace
}  // namespace game::test
