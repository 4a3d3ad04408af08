/*
 * Checks the defaults of the static Screen state, how the safe area depends on the resolution, and
 * that Reset restores both.
 */
#include "engine/Screen.h"

#include <gtest/gtest.h>

#include "engine/tests/ResetFixture.h"

namespace engine {
namespace {

using ScreenTest = test::ResetTest<Screen>;

TEST_F(ScreenTest, DefaultsToAPortraitPhone) {
    EXPECT_EQ(1080, Screen::width());
    EXPECT_EQ(1920, Screen::height());
    EXPECT_EQ(420, Screen::dpi());
    EXPECT_EQ((Rect{0, 0, 1080, 1920}), Screen::safeArea());
    EXPECT_EQ(SleepTimeout::SystemSetting, Screen::sleepTimeout());
    EXPECT_TRUE(Screen::multiTouchEnabled());
}

TEST_F(ScreenTest, SafeAreaFollowsTheResolutionUntilSet) {
    Screen::SetResolution(1125, 2436);
    EXPECT_EQ((Rect{0, 0, 1125, 2436}), Screen::safeArea());

    // Once set, the safe area stays as given when the resolution changes; before that it covers
    // the whole screen.
    const Rect notched{0, 102, 1125, 2202};
    Screen::set_safeArea(notched);
    Screen::SetResolution(1242, 2688);
    EXPECT_EQ(notched, Screen::safeArea());

    Screen::set_sleepTimeout(SleepTimeout::NeverSleep);
    // Reset also forgets the explicit safe area, which is the full default screen again.
    Screen::Reset();
    EXPECT_EQ((Rect{0, 0, 1080, 1920}), Screen::safeArea());
    EXPECT_EQ(SleepTimeout::SystemSetting, Screen::sleepTimeout());
}

}  // namespace
}  // namespace engine
