// "tap" through the pointer: the finger goes down on the target and lifts a frame later,
// staying down while something the game put over the target in between still covers it.

#include <gtest/gtest.h>

#include "apps/island-client/StdinDriver.h"
#include "engine/MainThreadQueue.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/tests/UIFixture.h"

namespace engine::ui::test {
namespace {

class TapTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        button = Graphic("Button", {0, 0}, {200, 100})->gameObject().AddComponent<Button>();
        button->onClick().AddListener([this] { ++clicks; });
        // Over the button, as the game's input blocker lies over the screen.
        blocker = &Graphic("Blocker", {0, 0}, {1000, 1000})->gameObject();
        blocker->SetActive(false);
    }
    void TearDown() override {
        MainThreadQueue::Main().Clear();
        UITest::TearDown();
    }
    // Taps, and covers the button from the frame after the finger went down for `frames`.
    void TapCoveredFor(int frames) {
        ASSERT_TRUE(island::ApplyCommand("tap Canvas/Button").empty());
        engine().RunFrame();  // down
        blocker->SetActive(true);
        for (int i = 0; i < frames; ++i) engine().RunFrame();
        blocker->SetActive(false);
    }

    Button* button = nullptr;
    GameObject* blocker = nullptr;
    int clicks = 0;
};

TEST_F(TapTest, AnUncoveredTapClicksAtTheNextFrame) {
    ASSERT_TRUE(island::ApplyCommand("tap Canvas/Button").empty());
    engine().RunFrame();
    EXPECT_EQ(clicks, 0) << "the finger is still down";
    engine().RunFrame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(TapTest, TheFingerStaysDownWhileTheTargetIsCoveredAndClicksOnceUncovered) {
    TapCoveredFor(20);
    EXPECT_EQ(clicks, 0) << "lifted over the blocker";
    engine().RunFrame();
    EXPECT_EQ(clicks, 1);
    engine().RunFrames(5);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TapTest, ACoverThatStaysLetsTheFingerGoShortOfALongPressAndTheNextTapRuns) {
    TapCoveredFor(120);  // two seconds
    engine().RunFrame();
    EXPECT_EQ(clicks, 0) << "the finger lifted over the blocker, as a person's would";
    ASSERT_TRUE(island::ApplyCommand("tap Canvas/Button").empty());
    engine().RunFrames(2);
    EXPECT_EQ(clicks, 1) << "the next tap waited for a lift that never came";
}

}  // namespace
}  // namespace engine::ui::test
