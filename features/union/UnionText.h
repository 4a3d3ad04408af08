#pragma once
// The union's texts: a language key's text, or its pattern filled with arguments. A
// language pack's broken pattern is shown as it is.

#include <string>

#include "core/Language.h"
#include "core/StringUtils.h"

namespace game {

inline std::string UnionText(const std::string& key) { return Language::GetText(key); }

template <class... A>
    requires(sizeof...(A) > 0)
std::string UnionText(const std::string& key, const A&... args) {
    const std::string pattern = UnionText(key);
    try {
        return StringUtils::Format(pattern, args...);
    } catch (const std::exception&) {
        return pattern;
    }
}

}  // namespace game
