#pragma once
// Rendering into a texture, headless: nothing is drawn, every step keeps what a test or
// a person can check. A camera given a target texture renders into it (Render records
// the camera and counts the renders); the active render texture is the one ReadPixels
// reads; ReadPixels hands back a texture of the read band's size that remembers where
// it was read from and whether it was applied.
//
// The camera's target lives in this file's table, not on Camera, so the widely included
// camera header stays as it is.
//
// Image effects: components on a camera's object that take each rendered image on its way
// to the target (OnRenderImage), in component order, each copying it on through a
// material (Blit); the destination keeps the material and the colour it was given.

#include <memory>
#include <string>
#include <utility>

#include "engine/Component.h"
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
    // Renders the camera into its target (nothing without one), through the camera's
    // enabled image effects.
    static void Render(Camera& camera);

    // The last copy into this texture: through which material (null: a plain copy), with
    // the material's colours then, and how many copies it got.
    const std::shared_ptr<Material>& blitMaterial() const { return blitMaterial_; }
    const std::shared_ptr<const Material>& blitMaterialState() const { return blitMaterialState_; }
    int blitCount() const { return blitCount_; }

private:
    friend class Graphics;
    int width_, height_, depth_;
    std::string renderedBy_;
    int renderCount_ = 0;
    bool released_ = false;
    std::shared_ptr<Material> blitMaterial_;
    std::shared_ptr<const Material> blitMaterialState_;
    int blitCount_ = 0;
};

class Graphics {
public:
    // Copies `source` into `destination` through `material` (null: as it is).
    static void Blit(const RenderTexture& source, RenderTexture& destination, std::shared_ptr<Material> material = nullptr);
};

// A component on a camera's object that takes each image the camera renders.
class ImageEffect : public Component {
public:
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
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
