#pragma once
// Indents JSON text for debug logs, in one pass over the characters: no parsing, so it
// also serves text that is not quite JSON. Brackets are assumed balanced outside
// strings.

#include <atomic>
#include <string>
#include <string_view>

namespace game {

class JsonPrettyPrinter {
public:
    static inline std::atomic<bool> enabled{true};
    static constexpr std::string_view INDENT_STRING = "    ";

    // The text unchanged while `enabled` is off.
    static std::string FormatJson(std::string_view str);
};

}  // namespace game
