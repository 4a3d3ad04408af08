#pragma once
// Captures the screen under a UI rectangle for sharing: its pixels, scaled to 640 wide
// (bilinear), as a JPEG of quality 100 (libjpeg-turbo). Run it when the frame has been
// drawn, so the screen holds the finished picture.

#include <cstdint>
#include <vector>

#include "core/ScreenFramebuffer.h"
#include "engine/EngineFwd.h"

namespace game {

class ScreenShotsUtils {
public:
    static constexpr int _shareImageSaveWidth = 640;
    static constexpr int _encodeToJPGQuality = 100;
    static constexpr const char* LogTag = "ScreenShotsUtils";

    // Empty when the rectangle covers no whole pixel.
    static std::vector<std::uint8_t> Capture(const engine::ui::RectTransform* imageRect);
    static RgbImage ScaleTexture(const RgbImage& source, int targetWidth, int targetHeight);
    // Empty for an empty image or when the encoder fails (logged).
    static std::vector<std::uint8_t> GetTextureBytes(const RgbImage& texture2d);
};

}  // namespace game
