/*
 * Picks the image's sprite once, in Start, by matching two parallel lists against the current
 * language; where their lengths differ, the surplus entries are ignored.
 */
#include "core/LanguageEmbededSprite.h"

#include "core/LanguageController.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"

namespace game {

void LanguageEmbededSprite::Start() {
    auto* image = gameObject().GetComponent<engine::ui::Image>();
    if (!image) return;
    const std::string& language = LanguageController::Instance()->GetCurrentLanguage();
    std::shared_ptr<engine::assets::Sprite> chosen;
    for (std::size_t i = 0; i < _listTextMap.size() && i < _listSpriteMap.size(); ++i) {
        // A matching name with a null sprite is passed over, so a later duplicate of that name can
        // still supply one.
        if (_listTextMap[i] == language && _listSpriteMap[i]) {
            chosen = _listSpriteMap[i];
            break;
        }
    }
    if (!chosen && !_listSpriteMap.empty()) chosen = _listSpriteMap.front();
    if (chosen) image->set_sprite(std::move(chosen));
    // Runs even when no sprite was chosen, sizing the image to what it already shows.
    if (_setNativeSize) image->SetNativeSize();
}

}  // namespace game
