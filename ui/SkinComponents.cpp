/*
 * Dresses single widgets from the skin that SkinUIMgr resolves for their skinKey, looking up
 * assets by the names the widget already carries. Start gathers what the lookup needs and applies
 * the skin at once; SetSkinTitle and SetSkeleton repeat the lookup on each call, so they can be
 * run again once a bundle has been loaded. Without a manager, bundle or matching asset, the widget
 * falls back to its own look.
 */
#include "ui/SkinComponents.h"

#include <memory>

#include "core/LocalizationSprite.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "ui/SkinUIMgr.h"

namespace game {

void SkinUILocalizationImg::Start() {
    if (auto* localized = gameObject().GetComponent<LocalizationSprite>()) {
        // The name is the lookup key for the skin's sprite. The localiser is switched off before
        // the lookup so that it does not compete for the image; SetSkinTitle switches it back on
        // when no skin sprite can be shown.
        _spriteName = localized->spriteName;
        localized->set_enabled(false);
    }
    SetSkinTitle();
}

void SkinUILocalizationImg::SetSkinTitle() {
    SkinUIMgr* mgr = SkinUIMgr::Instance();
    std::shared_ptr<engine::assets::Sprite> sprite = mgr ? mgr->GetSprite(skinKey, _spriteName) : nullptr;
    auto* image = gameObject().GetComponent<engine::ui::Image>();
    if (sprite && image) {
        image->set_sprite(std::move(sprite));
        image->SetNativeSize();
        return;
    }
    if (auto* localized = gameObject().GetComponent<LocalizationSprite>()) localized->set_enabled(true);
}

void SkinUISkeletonReplace::Start() {
    _skeleton = gameObject().GetComponent<engine::anim::SkeletonGraphic>();
    SetSkeleton();
}

void SkinUISkeletonReplace::SetSkeleton() {
    SkinUIMgr* mgr = SkinUIMgr::Instance();
    if (_skeleton && mgr) {
        const auto& data = _skeleton->skeletonDataAsset();
        const auto& material = _skeleton->material();
        auto skinData = engine::assets::AssetCast<engine::anim::SkeletonData>(
            data ? mgr->GetSkeletonDataAsset(skinKey, data->name()) : nullptr);
        auto skinMaterial = engine::assets::AssetCast<engine::assets::Material>(
            material ? mgr->GetSkeletonMaterial(skinKey, material->name()) : nullptr);
        // Both or neither: if the skin has only one of the two, the widget keeps its own matching
        // pair.
        if (skinData && skinMaterial) {
            _skeleton->set_material(std::move(skinMaterial));
            _skeleton->set_skeletonDataAsset(std::move(skinData));
            // Comes last, so that the graphic is set up from the new data and material together.
            _skeleton->Initialize(true);
        }
    }
    if (SetSkeletonCompleteCallback) SetSkeletonCompleteCallback();
}

}  // namespace game
