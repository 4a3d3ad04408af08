#pragma once
// The picture on the screen, for screen captures: 24-bit RGB pixels of the screen's
// size, rows from the bottom up as screen coordinates run. The headless engine draws
// nothing, so this stand-in holds what was painted into it (by tests, or by whoever
// stands in for drawing); it follows the screen's size, cleared to black on a change.
// The engine should own this framebuffer and fill it at the end of each frame. Engine
// thread only.

#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace game {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3, row 0 at the bottom

    const std::uint8_t* Pixel(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

class ScreenFramebuffer {
public:
    static int width();
    static int height();
    static void Fill(const engine::Rect& area, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    // The pixels of `area` (whole pixels: position and size truncated), the part outside
    // the screen black.
    static RgbImage ReadPixels(const engine::Rect& area);
    static void Reset();
};

}  // namespace game
