#pragma once
// The game's texts as the running client looks them up (Language, LanguageController),
// for code that must also work before and without a loaded language. Start-up provides
// the language lookup (LanguageTexts). Unprovided: a text is its key, no server
// language, no key is known.

#include <string>
#include <string_view>

namespace game {

class ITexts {
public:
    static constexpr std::string_view ServiceName = "ITexts";
    static ITexts& Null();
    virtual ~ITexts() = default;

    // Language.GetText(key, true).
    virtual std::string GetText(const std::string& key) = 0;
    // LanguageController.GetCurrentServerLanguageKey().
    virtual std::string ServerLanguageKey() = 0;
    // Language.ContainsKey: whether the current language has a text under the key.
    virtual bool ContainsKey(std::string_view key) = 0;
};

// The lookup of the loaded language.
class LanguageTexts final : public ITexts {
public:
    std::string GetText(const std::string& key) override;
    std::string ServerLanguageKey() override;
    bool ContainsKey(std::string_view key) override;
};

}  // namespace game
