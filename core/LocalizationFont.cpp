/*
 * Puts a named localised font on the object's text, at once when localisation is ready, otherwise
 * when I18NManager reports completion.
 */
#include "core/LocalizationFont.h"

#include "core/I18NManager.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Text.h"

namespace game {

void LocalizationFont::ResetFontByI18N() {
    auto manager = I18NManager::Instance();
    if (manager->IsInitedSuccess()) {
        ResetFont(true);
        return;
    }
    // The handler stays registered after it fires, so OnDestroy has to take it off, or the manager
    // would call into a destroyed component.
    manager->AddOnInitializeComplete(I18NManager::InitializeCompleteHandler(this, &LocalizationFont::ResetFont));
    _listening = true;
}

void LocalizationFont::OnDestroy() {
    if (!_listening) return;
    I18NManager::Instance()->RemoveOnInitializeComplete(
        I18NManager::InitializeCompleteHandler(this, &LocalizationFont::ResetFont));
    _listening = false;
}

void LocalizationFont::ResetFont(bool /*isSuccess*/) {
    if (_fontName.empty()) return;
    _font = I18NManager::Instance()->QueryLocalizedFont(_fontName);
    // A failed lookup clears _font but leaves the text's present font in place.
    if (!_font) return;
    if (auto* text = gameObject().GetComponent<engine::ui::Text>()) text->set_font(_font);
}

}  // namespace game
