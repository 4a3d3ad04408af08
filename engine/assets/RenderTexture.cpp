/*
 * Records what rendering would have done. Render finds the camera's target in a table, stamps it
 * with the camera object's name and passes a stand-alone image through the enabled effects, whose
 * Blit calls leave their material on each destination. ReadPixels then notes which camera filled
 * the active texture. The table and the active pointer are plain globals without locking.
 */
#include "engine/assets/RenderTexture.h"

#include <cstddef>
#include <map>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace engine::assets {

namespace {

// Not owning: whoever sets it must clear it before the texture goes away, as ReadPixels follows
// the pointer.
RenderTexture* s_active = nullptr;

// Targets by camera; a destroyed camera's entry is dropped on the next look.
std::map<const Camera*, std::pair<Ref<Camera>, std::shared_ptr<RenderTexture>>>& Targets() {
    static std::map<const Camera*, std::pair<Ref<Camera>, std::shared_ptr<RenderTexture>>> targets;
    // The key is a bare address, which a new camera may be given after an old one dies. Dropping
    // dead entries on every access keeps it from inheriting the old camera's target.
    for (auto it = targets.begin(); it != targets.end();) it = it->second.first ? std::next(it) : targets.erase(it);
    return targets;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth) : width_(width), height_(height), depth_(depth) {}

RenderTexture* RenderTexture::active() { return s_active; }

void RenderTexture::set_active(RenderTexture* texture) { s_active = texture; }

void RenderTexture::SetTargetTexture(Camera& camera, std::shared_ptr<RenderTexture> texture) {
    auto& targets = Targets();
    if (!texture) {
        targets.erase(&camera);
        return;
    }
    targets[&camera] = {Ref<Camera>(&camera), std::move(texture)};
}

std::shared_ptr<RenderTexture> RenderTexture::TargetTexture(const Camera& camera) {
    auto& targets = Targets();
    auto it = targets.find(&camera);
    return it == targets.end() ? nullptr : it->second.second;
}

void RenderTexture::Render(Camera& camera) {
    // Holds its own share of the target, so it stays alive even if an effect changes the camera's
    // target meanwhile.
    std::shared_ptr<RenderTexture> target = TargetTexture(camera);
    if (!target || target->released_) return;
    target->renderedBy_ = camera.gameObject().name();
    ++target->renderCount_;
    // Disabled effects are left out beforehand so that the last index is the last effect that
    // really runs, the one that must write the target.
    std::vector<ImageEffect*> effects;
    for (ImageEffect* effect : camera.gameObject().GetComponents<ImageEffect>())
        if (effect->enabled()) effects.push_back(effect);
    // Each effect's destination is the next one's source; the last writes the target.
    RenderTexture image(target->width_, target->height_, target->depth_);
    image.renderedBy_ = target->renderedBy_;
    // With three effects: the first goes from image to next, the second from that to a new next,
    // the third from that to the target. With none, the target only gets its name and render
    // count.
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        RenderTexture next(target->width_, target->height_, target->depth_);
        next.renderedBy_ = target->renderedBy_;
        effects[i]->OnRenderImage(image, last ? *target : next);
        if (!last) image = next;
    }
}

void Graphics::Blit(const RenderTexture&, RenderTexture& destination, std::shared_ptr<Material> material) {
    // The snapshot must be taken before the next line moves the pointer away. It keeps the
    // material's values as of this copy, while blitMaterial_ shows later changes to the shared
    // one.
    destination.blitMaterialState_ = material ? std::make_shared<const Material>(*material) : nullptr;
    destination.blitMaterial_ = std::move(material);
    ++destination.blitCount_;
}

CapturedTexture::CapturedTexture(std::string name, int width, int height, TextureFormat format, bool mipChain)
    : Texture2D(std::move(name), width, height), format_(format), mipChain_(mipChain) {}

void CapturedTexture::ReadPixels(Rect band, int destX, int destY) {
    readRect_ = band;
    destination_ = {destX, destY};
    RenderTexture* from = RenderTexture::active();
    source_ = from ? from->renderedBy() : "Screen";
    // Each read needs its own Apply, even if an earlier one was applied.
    applied_ = false;
}

}  // namespace engine::assets
