#pragma once
// Decoding of "application/x-www-form-urlencoded" text, shared by the handlers that read
// form posts, and the walk over its pairs that query strings share.

#include <optional>
#include <string>
#include <string_view>

namespace devserver {

inline int FormHexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "+" is a space and "%XX" a byte; a "%" without two hex digits stays as it is.
inline std::string FormDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && FormHexValue(text[i + 1]) >= 0 &&
                   FormHexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(FormHexValue(text[i + 1]) * 16 + FormHexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Walks "a=1&b=2" pair by pair, in order and undecoded: `visit(name, value)` for each,
// `value` nullopt for a pair without "="; a visit that returns true ends the walk.
template <class Visit>
void ForEachPair(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        const std::optional<std::string_view> value =
            eq == std::string_view::npos ? std::nullopt : std::optional<std::string_view>(pair.substr(eq + 1));
        if (visit(pair.substr(0, eq), value)) return;
    }
}

}  // namespace devserver
