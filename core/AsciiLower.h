#pragma once
// ASCII-only lower case, for language codes, file names and table keys: the same result
// under every locale.

#include <string>
#include <string_view>

namespace game {

inline std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace game
