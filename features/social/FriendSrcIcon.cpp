/*
 * Turns a friend's type into a shown or hidden badge. Both SetIcon overloads lead either to
 * SetupImage, which looks the sprite up in the shared holder on each call, or to deactivating the
 * whole object.
 */
#include "features/social/FriendSrcIcon.h"

#include "assets/GlobalAssets.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "features/social/FriendData.h"
#include "state/Global.h"

namespace game {

FriendSrcIconSprite* FriendSrcIconAsset() {
    return Global::Assets().LoadComponent<FriendSrcIconSprite>(FriendSrcIconSprite::AssetPath);
}

std::shared_ptr<engine::assets::Sprite> FriendSrcIconSprite::IconOf(FriendSrc src) const {
    for (const auto& entry : icons)
        if (entry.friendSrc == src) return entry.icon;
    return nullptr;
}

void FriendSrcIcon::Awake() { _iconImage = gameObject().GetComponent<engine::ui::Image>(); }

void FriendSrcIcon::SetIcon(const FriendData& friendData) { SetIcon(friendData.IsType({FriendType::FBandTencent})); }

void FriendSrcIcon::SetIcon(bool isPlatformFriend) {
    if (isPlatformFriend)
        SetupImage();
    else
        gameObject().SetActive(false);
}

void FriendSrcIcon::SetupImage() {
    gameObject().SetActive(true);
    if (!_iconImage) return;
    auto* holder = FriendSrcIconAsset();
    // A missing holder and a platform without an entry both give a null sprite, so a badge set
    // earlier does not linger.
    _iconImage->set_sprite(holder ? holder->IconOf(friendSrc()) : nullptr);
    _iconImage->SetNativeSize();
}

}  // namespace game
