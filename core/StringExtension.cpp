#include "core/StringExtension.h"

#include <algorithm>

namespace game {

// Byte-wise over UTF-8 gives the same answer as code units over UTF-16: a prefix of
// valid text ends on a character boundary either way.
bool StringExtension::StartsWith_RawIMPL(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    return a.substr(0, n) == b.substr(0, n);
}

bool StringExtension::EndsWith_RawIMPL(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    return a.substr(a.size() - n) == b.substr(b.size() - n);
}

bool StringExtension::Equals_Ordinal(std::optional<std::string_view> a, std::optional<std::string_view> b) {
    if (!a || !b) return !a && !b;
    return *a == *b;
}

}  // namespace game
