/*
 * Shows a player's head on a skeleton by replacing the attachment of a named slot. A positive head
 * id is attached at once, while a URL goes to the downloader, whose callbacks attach a built-in
 * head at the start and the masked picture once it has loaded. Both paths end in Attach, which
 * needs the renderer, its skeleton and the slot to exist.
 */
#include "features/social/RoundHeadAttacher.h"

#include "assets/AttachSpriteToSpine.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "features/social/HeadImage.h"
#include "features/social/HeadImageDownload.h"
#include "state/Global.h"

namespace game {

namespace {
// Registering and unregistering both build the callback here, so they name the same object and
// method and can be matched.
HeadImageDownload::LoadedCallback Loaded(RoundHeadAttacher* self) {
    return HeadImageDownload::LoadedCallback(self, &RoundHeadAttacher::OnHeadLoaded);
}
}  // namespace

float RoundHeadAttacher::MaskScale(int width) {
    // A width of 97 gives about 1.06 and 206 gives 0.5. The width must not be 0, which Attach
    // checks before calling.
    if (width > 110 || width <= 97) return 103.0f / static_cast<float>(width);
    return 1.0f;
}

void RoundHeadAttacher::SetHead(int headId, const std::string& headUrl) {
    if (headId > 0) {
        Attach(Global::GetHead(headId), false);
        return;
    }
    _url = headUrl;
    // Removes a registration left by an earlier call for the same URL before the callback is
    // handed over again.
    HeadImageDownload::UnRegisterLoadedCallback(_url, Loaded(this));
    HeadImageDownload::Instance().GetImageFromUrl(
        _url, false, HeadImageDownload::DownloadCallback(this, &RoundHeadAttacher::OnStartLoad), Loaded(this));
}

void RoundHeadAttacher::OnStartLoad() { Attach(Global::GetHead(HeadImage::NpcHeadId), false); }

void RoundHeadAttacher::OnHeadLoaded(std::shared_ptr<engine::assets::Texture2D> texture) {
    // A missing texture leaves whatever the slot shows now, such as the placeholder head.
    if (!texture) return;
    // The sprite covers the whole texture and has its pivot in the centre.
    const auto sprite = engine::assets::Sprite::Create(
        texture, engine::Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        engine::Vector2{0.5f, 0.5f});
    Attach(sprite, true);
}

void RoundHeadAttacher::Attach(const std::shared_ptr<engine::assets::Sprite>& sprite, bool withMask) {
    auto* renderer = gameObject().GetComponent<engine::anim::SkeletonRenderer>();
    // Each early return comes before the slot is touched, so a failed attach keeps the previous
    // head.
    if (!sprite || !renderer || !renderer->skeleton()) return;
    auto* target = renderer->skeleton()->FindSlot(slot);
    if (!target) return;
    auto attachment = std::make_shared<engine::anim::Attachment>();
    attachment->name = sprite->name();
    attachment->path = sprite->name();
    attachment->sprite = sprite;
    attachment->width = sprite->rect().width;
    attachment->height = sprite->rect().height;
    // A new material for every attachment keeps the mask set below from reaching other users of a
    // shared one.
    attachment->material = std::make_shared<engine::assets::Material>(sprite->name(), withMask ? maskShader : DefaultShader);
    if (withMask) {
        // The scale follows the texture's pixel width; the sprite's own width serves only when it
        // has no texture.
        const int width = sprite->texture() ? sprite->texture()->width() : static_cast<int>(sprite->rect().width);
        if (width > 0) {
            const float scale = MaskScale(width);
            attachment->scaleX = scale;
            attachment->scaleY = scale;
        }
        attachment->material->SetTexture(MaskProperty, mask);
    }
    // Must follow the size and scale assignments, since the offsets are computed from them.
    attachment->UpdateOffset();
    target->attachment = std::move(attachment);
}

void RoundHeadAttacher::OnDisable() { SpineUtils::ClearAttachmentCache(); }

// The callback points at this component, so it has to be withdrawn before a later download could
// call into a destroyed object.
void RoundHeadAttacher::OnDestroy() { HeadImageDownload::UnRegisterLoadedCallback(_url, Loaded(this)); }

}  // namespace game
