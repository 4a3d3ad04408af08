/*
 * Hangs sprites on the slots of a skeleton and runs lists of animations on it. The component finds
 * its skeleton animation in Awake and passes sprite work on to the static SpineUtils functions;
 * without that animation its calls do nothing. The materials made for sprites sit in one static
 * table shared by every component, and any component's OnDisable empties it. A list moves forward
 * through the animation state's completion event, which leads back into Play until the last entry
 * has completed.
 */
#include "assets/AttachSpriteToSpine.h"

#include "core/ProcessState.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"

ISLAND_PROCESS_STATE("SpineUtils.regions", &game::SpineUtils::ClearAttachmentCache);

namespace game {

void SpineUtils::AttachSpriteToSpine(engine::anim::SkeletonRenderer& renderer,
                                     std::shared_ptr<engine::assets::Sprite> sprite,
                                     std::shared_ptr<engine::assets::Texture2D> alphaTexture, const std::string& slotName,
                                     float spriteScale) {
    engine::anim::Skeleton* skeleton = renderer.skeleton();
    if (!skeleton || !sprite) return;
    auto attachment = std::make_shared<engine::anim::Attachment>();
    attachment->name = sprite->name();
    attachment->sprite = sprite;
    // Pixels become skeleton units: a sprite 200 pixels wide at 100 pixels per unit is 2 wide. A
    // unit size of zero or less falls back to 100, which also keeps the divisions below from
    // dividing by zero.
    const float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100;
    attachment->width = sprite->rect().width / ppu;
    attachment->height = sprite->rect().height / ppu;
    // A reference into the table, so filling it below also caches it. The same sprite with another
    // alpha texture is another key and gets its own material, as the keyword and texture are set
    // on the material itself.
    std::shared_ptr<engine::assets::Material>& material = s_regions[{sprite.get(), alphaTexture.get()}];
    if (!material) {
        material = std::make_shared<engine::assets::Material>(sprite->name(), SpriteShader);
        if (alphaTexture) {
            material->SetTexture(AlphaTextureProperty, alphaTexture);
            material->EnableKeyword(ExternalAlphaKeyword);
        }
    }
    attachment->material = material;
    if (spriteScale != 1.0f) {
        attachment->scaleX = spriteScale;
        attachment->scaleY = spriteScale;
    }
    // Comes after size and scale, from which the offsets are worked out.
    attachment->UpdateOffset();
    // An unknown slot leaves the skeleton as it was; the material stays cached all the same.
    if (engine::anim::Skeleton::Slot* slot = skeleton->FindSlot(slotName)) slot->attachment = std::move(attachment);
}

void SpineUtils::DettachSpriteFromSpine(engine::anim::SkeletonRenderer& renderer, const std::string& slotName) {
    engine::anim::Skeleton* skeleton = renderer.skeleton();
    if (!skeleton) return;
    if (engine::anim::Skeleton::Slot* slot = skeleton->FindSlot(slotName)) slot->attachment = nullptr;
}

void AttachSpriteToSpine::Awake() {
    _spine = gameObject().GetComponent<engine::anim::SkeletonAnimation>();
    if (_spine) _spine->Initialize(false);
}

void AttachSpriteToSpine::Attach(std::shared_ptr<engine::assets::Sprite> sprite, const std::string& slotName,
                                 std::shared_ptr<engine::assets::Texture2D> alphaTexture, float spriteScale) {
    if (_spine) SpineUtils::AttachSpriteToSpine(*_spine, std::move(sprite), std::move(alphaTexture), slotName, spriteScale);
}

void AttachSpriteToSpine::Dettach(const std::string& slotName) {
    if (_spine) SpineUtils::DettachSpriteFromSpine(*_spine, slotName);
}

void AttachSpriteToSpine::PlayAnimation(const std::string& animationName, bool isLoop) {
    if (_spine && _spine->animationState()) _spine->animationState()->SetAnimation(0, animationName, isLoop);
}

// Replaces any running list and starts at its first entry. The flag keeps a second call from
// subscribing again while the first list runs, which would advance the index twice per completion.
void AttachSpriteToSpine::PlayAnimationList(std::vector<std::string> animations, bool isLoopAtEnd) {
    _animationList = std::move(animations);
    _curAnimationIndex = 0;
    _isLoopAtEnd = isLoopAtEnd;
    if (_spine && _spine->animationState() && !_listening) {
        _spine->animationState()->onComplete +=
            engine::Event<engine::anim::TrackEntry&>::Listener(this, &AttachSpriteToSpine::OnAnimationComplete);
        _listening = true;
    }
    Play();
}

// Only the last entry may loop: of three animations with the loop asked for, indexes 0 and 1 play
// once and index 2 loops. An empty list plays nothing.
void AttachSpriteToSpine::Play() {
    const int count = static_cast<int>(_animationList.size());
    if (_curAnimationIndex >= count) return;
    PlayAnimation(_animationList[_curAnimationIndex], _isLoopAtEnd && _curAnimationIndex == count - 1);
}

void AttachSpriteToSpine::OnAnimationComplete(engine::anim::TrackEntry&) {
    // The size is made signed before the subtraction, so an empty list compares with -1 instead of
    // a huge unsigned number.
    if (_curAnimationIndex < static_cast<int>(_animationList.size()) - 1) {
        ++_curAnimationIndex;
        Play();
        return;
    }
    // The last entry is done, so the subscription ends here; a looping last animation no longer
    // calls in on each round.
    if (_spine && _spine->animationState())
        _spine->animationState()->onComplete -=
            engine::Event<engine::anim::TrackEntry&>::Listener(this, &AttachSpriteToSpine::OnAnimationComplete);
    _listening = false;
}

void AttachSpriteToSpine::ClearSpineTracks() {
    if (_spine && _spine->animationState()) _spine->animationState()->ClearTracks();
}

void AttachSpriteToSpine::SetAnimationEventHandler(std::function<void(const std::string&)> handler) {
    // Without an animation state the handler is dropped, not kept for later.
    if (!_spine || !_spine->animationState() || !handler) return;
    _spine->animationState()->onEvent += [handler](engine::anim::TrackEntry&, const engine::anim::SkeletonEvent& e) {
        handler(e.name);
    };
}

void AttachSpriteToSpine::Initialize(bool overwrite) {
    if (_spine) _spine->Initialize(overwrite);
}

}  // namespace game
