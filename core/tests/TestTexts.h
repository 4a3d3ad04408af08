#pragma once
// Texts for tests of code that shows them, put where a loaded language keeps its own:
// entries in the language controller's table, and a server key for the current language.
// The process reset empties both.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/LanguageController.h"

namespace game::test {

inline void SetText(const std::string& key, std::string text) {
    LanguageController::Instance()->LanguageDict()[key] = std::move(text);
}

inline void SetTexts(std::initializer_list<std::pair<const std::string, std::string>> texts) {
    for (const auto& [key, text] : texts) SetText(key, text);
}

// Each key's text is the key itself, for tests that only check which text is shown.
inline void SetKeysAsTexts(std::initializer_list<std::string> keys) {
    for (const std::string& key : keys) SetText(key, key);
}

// A fixture's texts as a map: every entry is the language controller's own.
class LanguageEntries {
public:
    std::string& operator[](const std::string& key) { return Dict()[key]; }
    std::size_t count(const std::string& key) const { return Dict().count(key); }
    void erase(const std::string& key) { Dict().erase(key); }
    void clear() { Dict().clear(); }
    auto begin() const { return Dict().begin(); }
    auto end() const { return Dict().end(); }

private:
    static I18NStringTable& Dict() { return LanguageController::Instance()->LanguageDict(); }
};

// The current language switched on by the server under `serverKey`.
void SetServerLanguageKey(const std::string& serverKey);

}  // namespace game::test
