#pragma once

#include <string>
#include <string_view>

#include "core/StringUtils.h"

namespace game {

class StringTemplate {
public:
    // For each entry of `table` in its order, replaces every "{key}" in the template by
    // the value's text. A replacement is not searched again for the same key, but later
    // keys search it. `table` is any range of pairs whose parts format with "{0}".
    template <class Table>
    static std::string Parse(std::string_view templ, const Table& table) {
        std::string result(templ);
        for (const auto& [key, value] : table) {
            const std::string placeholder = "{" + StringUtils::Format("{0}", key) + "}";
            const std::string text = StringUtils::Format("{0}", value);
            std::size_t at = 0;
            while ((at = result.find(placeholder, at)) != std::string::npos) {
                result.replace(at, placeholder.size(), text);
                at += text.size();
            }
        }
        return result;
    }
};

}  // namespace game
