/*
 * Echoes a key back as its own text, so a caller shows the key rather than a blank, while
 * ContainsKey still answers false and so tells an echoed key from a real text.
 */
#include "core/ITexts.h"

#include "core/Services.h"

namespace game {

namespace {
class NullTexts final : public ITexts {
public:
    std::string GetText(const std::string& key) override {
        Services::LogMissing(ServiceName, "GetText");
        return key;
    }
    std::string ServerLanguageKey() override {
        Services::LogMissing(ServiceName, "ServerLanguageKey");
        return {};
    }
    bool ContainsKey(std::string_view) override {
        Services::LogMissing(ServiceName, "ContainsKey");
        return false;
    }
};
}  // namespace

ITexts& ITexts::Null() {
    static NullTexts null;
    return null;
}
ISLAND_SERVICE(ITexts);

}  // namespace game
