#pragma once
// A language text formatted with its arguments, or the text as it is when its
// placeholders are broken (a language pack's typo must not take a window down).
//
//   FormatOrText(Language::GetText("Bet.notUnlock.multiple"), multiple)

#include <array>
#include <span>
#include <string>

#include "core/FormatArg.h"
#include "core/StringUtils.h"

namespace game {

inline std::string FormatOrText(const std::string& text, std::span<const FormatArg> args) {
    try {
        return StringUtils::Format(text, args);
    } catch (const FormatException&) {
        return text;
    }
}

template <class... A>
std::string FormatOrText(const std::string& text, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return FormatOrText(text, std::span<const FormatArg>(list));
}

}  // namespace game
