#pragma once
// Name and text shortening for the chat rows, in the current language's rule.

#include <string>
#include <string_view>

#include "core/LanguageController.h"
#include "core/Utils.Text.h"

namespace game::chatui {

inline std::string Shorten(std::string_view text, int limit) {
    return Utils::ShortenNick(text, limit, LanguageController::Instance()->IsCurrentAlphabeticLanguage());
}

}  // namespace game::chatui
