#pragma once
// Rendering into a texture, headless: nothing is drawn, every step keeps what a test or
// a person can check. A camera given a target texture renders into it (Render records
// the camera and counts the renders); the active render texture is the one ReadPixels
// reads; ReadPixels hands back a texture of the read band's size that remembers where
// it was read from and whether it was applied.
//
// The camera's target lives in this file's table, not on Camera, so the widely included
// camera header stays as it is.

#include <memory>
#include <string>
#include <utility>

#include "engine/Math.h"
#include "engine/assets/Asset.h"

namespace engine {
class Camera;
}

namespace engine::assets {

enum class TextureFormat { RGB24, RGBA32 };

class RenderTexture {
public:
    RenderTexture(int width, int height, int depth);
    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    // The camera that rendered into it last ("" before any), and how many renders it got.
    const std::string& renderedBy() const { return renderedBy_; }
    int renderCount() const { return renderCount_; }
    bool released() const { return released_; }
    void Release() { released_ = true; }

    // The render target ReadPixels reads; null: the screen.
    static RenderTexture* active();
    static void set_active(RenderTexture* texture);

    // Sets or clears (null) the camera's target texture.
    static void SetTargetTexture(Camera& camera, std::shared_ptr<RenderTexture> texture);
    static std::shared_ptr<RenderTexture> TargetTexture(const Camera& camera);
    // Renders the camera into its target (nothing without one).
    static void Render(Camera& camera);

private:
    int width_, height_, depth_;
    std::string renderedBy_;
    int renderCount_ = 0;
    bool released_ = false;
};

// A texture read from the active render target.
class CapturedTexture : public Texture2D {
public:
    CapturedTexture(std::string name, int width, int height, TextureFormat format, bool mipChain);
    TextureFormat format() const { return format_; }
    bool mipChain() const { return mipChain_; }
    // The band ReadPixels read, in the source's pixels, and what it read from ("Screen"
    // or the camera that rendered the source).
    Rect readRect() const { return readRect_; }
    std::pair<int, int> destination() const { return destination_; }
    const std::string& source() const { return source_; }
    bool applied() const { return applied_; }

    // Reads `band` of the active render target at (destX, destY) of this texture.
    void ReadPixels(Rect band, int destX, int destY);
    void Apply() { applied_ = true; }

private:
    TextureFormat format_;
    bool mipChain_;
    Rect readRect_{};
    std::pair<int, int> destination_{0, 0};
    std::string source_;
    bool applied_ = false;
};

}  // namespace engine::assets
