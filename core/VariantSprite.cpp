/*
 * Puts a sprite on the object's image, asking I18NManager first and the asset facade only when
 * that has none. _isNeedUnload and _loadedPath remember a facade load, so UnloadSprite hands back
 * only that.
 */
#include "core/VariantSprite.h"

#include "core/I18NManager.h"
#include "core/IAssetFacade.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

namespace game {

engine::ui::Image* VariantSprite::image() {
    if (!_image) _image = gameObject().GetComponent<engine::ui::Image>();
    return _image.get();
}

std::shared_ptr<engine::assets::Sprite> VariantSprite::LoadI18NSprite(const std::string& name) {
    return I18NManager::Instance()->QuerySprite(name, GetSubCategory());
}

void VariantSprite::SetSprite(const std::string& name, bool setNativeSize) {
    // Must run before _loadedPath is overwritten, since the old sprite is released by that path.
    UnloadSprite();
    _sprite = LoadI18NSprite(name);
    _isNeedUnload = false;
    if (!_sprite) {
        _loadedPath = GetSpritePath() + name;
        _sprite = Services::Get<IAssetFacade>().LoadSprite(_loadedPath);
        _isNeedUnload = _sprite != nullptr;
    }
    if (!_sprite) return;
    if (engine::ui::Image* img = image()) {
        img->set_sprite(_sprite);
        if (setNativeSize) img->SetNativeSize();
    }
}

void VariantSprite::UnloadSprite() {
    if (!_sprite || !_isNeedUnload) return;
    // Taken off the image first, so it no longer shows the sprite when the facade unloads it.
    if (engine::ui::Image* img = image()) img->set_sprite(nullptr);
    Services::Get<IAssetFacade>().UnloadSprite(_loadedPath);
    _sprite.reset();
    _isNeedUnload = false;
}

void VariantSprite::Start() {
    if (!spriteName.empty()) SetSprite(spriteName, true);
}

}  // namespace game
