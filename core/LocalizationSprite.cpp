/*
 * Resolves a sprite name through I18NManager under the localised-sprite category and shows the
 * result on the object's image.
 */
#include "core/LocalizationSprite.h"

#include "core/I18NConstDefine.h"
#include "core/I18NManager.h"
#include "core/LanguageController.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"

namespace game {

// Ends in a slash so that a name can be appended directly: "Localization/English/" for English.
std::string LocalizationSprite::GetSpritePath() {
    return "Localization/" + LanguageController::Instance()->GetCurrentLanguage() + "/";
}

std::string LocalizationSprite::GetSubCategory() { return I18NGameResType::LocalizedSprite; }

void LocalizationSprite::SetSprite(const std::string& name, bool setNativeSize) {
    auto* image = gameObject().GetComponent<engine::ui::Image>();
    std::shared_ptr<engine::assets::Sprite> sprite = I18NManager::Instance()->QuerySprite(name, GetSubCategory());
    // Without an image or a found sprite nothing changes: the old sprite and size stay.
    if (!image || !sprite) return;
    image->set_sprite(std::move(sprite));
    if (setNativeSize) image->SetNativeSize();
}

}  // namespace game
