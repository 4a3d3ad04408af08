#pragma once
// The device's screen; settable for tests. Thread-safe.

#include "engine/Math.h"

namespace engine {

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height, bool fullScreen = true);
    static float dpi();
    static void set_dpi(float dpi);
    // The part of the screen clear of notches and rounded corners, in pixels from the
    // bottom left. Unless set, the whole screen, following its size.
    static Rect safeArea();
    static void set_safeArea(Rect area);
    static int sleepTimeout();  // seconds, or a SleepTimeout value
    static void set_sleepTimeout(int timeout);
    static bool multiTouchEnabled();
    static void set_multiTouchEnabled(bool enabled);
    static bool fullScreen();

    // A portrait phone: 1080 x 1920 at 420 dpi, the safe area the whole screen, the
    // system's sleep setting, multi-touch on.
    static void Reset();
};

}  // namespace engine
