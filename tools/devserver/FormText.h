#pragma once
// Decoding of "application/x-www-form-urlencoded" text, shared by the handlers that read
// form posts.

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

}  // namespace devserver
