/*
 * Forwards each lookup to Language or the LanguageController singleton and keeps no state of its
 * own, so nothing here needs refreshing between calls.
 */
#include "core/ITexts.h"
#include "core/Language.h"
#include "core/LanguageController.h"

namespace game {

std::string LanguageTexts::GetText(const std::string& key) { return Language::GetText(key, true); }

std::string LanguageTexts::ServerLanguageKey() {
    return LanguageController::Instance()->GetCurrentServerLanguageKey();
}

bool LanguageTexts::ContainsKey(std::string_view key) { return Language::ContainsKey(std::string(key)); }

}  // namespace game
