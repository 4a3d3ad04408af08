/*
 * Keeps one RGB image in step with the engine's screen size and lets callers paint, copy and clear
 * it. The public methods reach the image through Buffer, which compares sizes on every call, so
 * even asking for the width can reallocate and blacken the picture after a screen change. Fill and
 * ReadPixels both clip to the image.
 */
#include "core/ProcessState.h"
#include "core/ScreenFramebuffer.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"

namespace game {

namespace {

RgbImage& Buffer() {
    static RgbImage buffer;
    [[maybe_unused]] static const bool joined = ProcessState::Join("ScreenFramebuffer Buffer", [] { buffer = {}; });
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (buffer.width != w || buffer.height != h) {
        buffer.width = w;
        buffer.height = h;
        // Negative sizes count as 0, and the cast comes first so that the product is computed in
        // size_t and not in int.
        buffer.rgb.assign(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0) * 3, 0);
    }
    return buffer;
}

}  // namespace

int ScreenFramebuffer::width() { return Buffer().width; }

int ScreenFramebuffer::height() { return Buffer().height; }

void ScreenFramebuffer::Fill(const engine::Rect& area, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    RgbImage& buf = Buffer();
    const int x0 = std::max(0, static_cast<int>(area.x)), y0 = std::max(0, static_cast<int>(area.y));
    // The upper bounds are exclusive: x = 10.6 with width 5 ends at 15.6 and paints columns 10 to
    // 14.
    const int x1 = std::min(buf.width, static_cast<int>(area.xMax())), y1 = std::min(buf.height, static_cast<int>(area.yMax()));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* p = &buf.rgb[(static_cast<std::size_t>(y) * buf.width + x) * 3];
            p[0] = r, p[1] = g, p[2] = b;
        }
}

namespace {
// Truncates to a whole pixel, but takes a value a rounding error below one as that one:
// corners projected through a camera come out as 719.9999 for 720.
int WholePixels(float v) { return static_cast<int>(std::floor(v + 1e-3f)); }
}  // namespace

RgbImage ScreenFramebuffer::ReadPixels(const engine::Rect& area) {
    const RgbImage& buf = Buffer();
    RgbImage out;
    out.width = std::max(0, WholePixels(area.width));
    out.height = std::max(0, WholePixels(area.height));
    out.rgb.assign(static_cast<std::size_t>(out.width) * out.height * 3, 0);
    const int ox = WholePixels(area.x), oy = WholePixels(area.y);
    for (int y = 0; y < out.height; ++y) {
        const int sy = oy + y;
        if (sy < 0 || sy >= buf.height) continue;
        for (int x = 0; x < out.width; ++x) {
            const int sx = ox + x;
            // Skipped pixels keep the black from the assign, so the result has the asked size: x =
            // -2 with width 4 yields two black columns, then screen columns 0 and 1.
            if (sx < 0 || sx >= buf.width) continue;
            std::copy_n(buf.Pixel(sx, sy), 3, &out.rgb[(static_cast<std::size_t>(y) * out.width + x) * 3]);
        }
    }
    return out;
}

void ScreenFramebuffer::Reset() {
    RgbImage& buf = Buffer();
    std::fill(buf.rgb.begin(), buf.rgb.end(), 0);
}

}  // namespace game
