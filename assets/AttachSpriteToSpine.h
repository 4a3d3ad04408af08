#pragma once
// Sprites put into the slots of a skeleton drawn in the scene, and lists of animations
// played one after the other on it (the last one looping when asked).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
namespace assets {
class Material;
class Sprite;
class Texture2D;
}  // namespace assets
namespace anim {
class SkeletonRenderer;
class SkeletonAnimation;
class TrackEntry;
struct SkeletonEvent;
}  // namespace anim
}  // namespace engine

namespace game {

class SpineUtils {
public:
    static constexpr const char* SpriteShader = "Sprites/Default";
    static constexpr const char* AlphaTextureProperty = "_AlphaTex";
    static constexpr const char* ExternalAlphaKeyword = "ETC1_EXTERNAL_ALPHA";

    // A region attachment named after the sprite, in the slot; an alpha texture becomes
    // the attachment material's external alpha.
    static void AttachSpriteToSpine(engine::anim::SkeletonRenderer& renderer, std::shared_ptr<engine::assets::Sprite> sprite,
                                    std::shared_ptr<engine::assets::Texture2D> alphaTexture, const std::string& slotName,
                                    float spriteScale);
    static void DettachSpriteFromSpine(engine::anim::SkeletonRenderer& renderer, const std::string& slotName);
    // Forgets the regions made from sprites.
    static void ClearAttachmentCache() { s_regions.clear(); }
    static std::size_t CachedRegionCount() { return s_regions.size(); }

private:
    // The loader's regions made from sprites: their material, by sprite and alpha texture.
    using RegionKey = std::pair<const engine::assets::Sprite*, const engine::assets::Texture2D*>;
    static inline std::map<RegionKey, std::shared_ptr<engine::assets::Material>> s_regions;
};

class AttachSpriteToSpine : public engine::Component {
public:
    void Attach(std::shared_ptr<engine::assets::Sprite> sprite, const std::string& slotName,
                std::shared_ptr<engine::assets::Texture2D> alphaTexture, float spriteScale);
    void Dettach(const std::string& slotName);
    void PlayAnimation(const std::string& animationName, bool isLoop);
    void PlayAnimationList(std::vector<std::string> animations, bool isLoopAtEnd);
    void Play();
    void ClearSpineTracks();
    // Each call adds one more subscription.
    void SetAnimationEventHandler(std::function<void(const std::string&)> handler);
    void Initialize(bool overwrite);

    int currentAnimationIndex() const { return _curAnimationIndex; }

    void Awake() override;
    void OnDisable() override { SpineUtils::ClearAttachmentCache(); }

private:
    void OnAnimationComplete(engine::anim::TrackEntry& entry);

    int _curAnimationIndex = 0;
    bool _isLoopAtEnd = true;
    std::vector<std::string> _animationList;
    engine::Ref<engine::anim::SkeletonAnimation> _spine;
    bool _listening = false;
};

}  // namespace game
