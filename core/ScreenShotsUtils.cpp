/*
 * Turns a UI rectangle's part of the screen into JPEG bytes of a fixed width: Capture maps the
 * rectangle to screen pixels, copies them, scales the copy and encodes it. The steps pass RgbImage
 * values along and keep no state between calls. The caller gets an empty vector both when the area
 * has no pixels and when encoding fails.
 */
#include "core/ScreenShotsUtils.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "core/KTDebug.h"
#include "core/UIUtils.h"

namespace game {

std::vector<std::uint8_t> ScreenShotsUtils::Capture(const engine::ui::RectTransform* imageRect) {
    const engine::Rect r = UIUtils::UISpaceToScreen(imageRect);
    KTDebug::LogInfoFormat(LogTag, false, "rect={0}",
                           fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.width, r.height));
    const RgbImage texture = ScreenFramebuffer::ReadPixels(r);
    if (texture.width <= 0 || texture.height <= 0) return {};
    // Dividing the height by the width's ratio keeps the proportions: with a save width of 720, a
    // 1440 x 1000 area has ratio 2 and becomes 720 x 500.
    const float ratio = static_cast<float>(texture.width) / _shareImageSaveWidth;
    KTDebug::LogInfoFormat(LogTag, false, "_shareImageSaveWidth={0}, resizeRatio={1}", _shareImageSaveWidth, ratio);
    const int height = static_cast<int>(static_cast<float>(texture.height) / ratio);
    return GetTextureBytes(ScaleTexture(texture, _shareImageSaveWidth, height));
}

RgbImage ScreenShotsUtils::ScaleTexture(const RgbImage& source, int targetWidth, int targetHeight) {
    RgbImage out;
    out.width = std::max(0, targetWidth);
    out.height = std::max(0, targetHeight);
    out.rgb.assign(static_cast<std::size_t>(out.width) * out.height * 3, 0);
    if (source.width <= 0 || source.height <= 0) return out;
    // Sample points at pixel centres, clamped at the edges.
    const float sx = static_cast<float>(source.width) / std::max(1, out.width);
    const float sy = static_cast<float>(source.height) / std::max(1, out.height);
    for (int y = 0; y < out.height; ++y) {
        // Halving 4 rows to 2 gives sy = 2, so row 0 samples at 0.5 * 2 - 0.5 = 0.5, midway
        // between source rows 0 and 1.
        const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(source.height - 1));
        const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, source.height - 1);
        const float ty = fy - y0;
        for (int x = 0; x < out.width; ++x) {
            const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(source.width - 1));
            const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, source.width - 1);
            const float tx = fx - x0;
            std::uint8_t* p = &out.rgb[(static_cast<std::size_t>(y) * out.width + x) * 3];
            for (int c = 0; c < 3; ++c) {
                // Row y1 is the upper one since rows run bottom-up; ty is its weight.
                const float top = source.Pixel(x0, y1)[c] * (1 - tx) + source.Pixel(x1, y1)[c] * tx;
                const float bottom = source.Pixel(x0, y0)[c] * (1 - tx) + source.Pixel(x1, y0)[c] * tx;
                p[c] = static_cast<std::uint8_t>(std::lround(bottom * (1 - ty) + top * ty));
            }
        }
    }
    return out;
}

std::vector<std::uint8_t> ScreenShotsUtils::GetTextureBytes(const RgbImage& texture2d) {
    if (texture2d.width <= 0 || texture2d.height <= 0) return {};
    // With tjDestroy as the deleter, the encoder is released on every return path.
    const std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
    if (!encoder) {
        KTDebug::LogError(LogTag, "JPEG encoder unavailable");
        return {};
    }
    // Null with size 0 makes tjCompress2 allocate the output itself, so the bytes are copied out
    // before tjFree releases it.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // Rows run bottom-up here and top-down in the file.
    const int rc = tjCompress2(encoder.get(), texture2d.rgb.data(), texture2d.width, texture2d.width * 3,
                               texture2d.height, TJPF_RGB, &jpeg, &size, TJSAMP_444, _encodeToJPGQuality,
                               TJFLAG_ACCURATEDCT | TJFLAG_BOTTOMUP);
    std::vector<std::uint8_t> bytes;
    if (rc == 0) bytes.assign(jpeg, jpeg + size);
    else KTDebug::LogError(LogTag, std::string("JPEG encoding failed: ") + tjGetErrorStr2(encoder.get()));
    tjFree(jpeg);
    return bytes;
}

}  // namespace game
