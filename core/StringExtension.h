#pragma once
// Raw (ordinal) comparisons that the original wrote by hand for speed.

#include <optional>
#include <string_view>

namespace game {

class StringExtension {
public:
    // True when either text begins the other (the empty text begins every text).
    static bool StartsWith_RawIMPL(std::string_view a, std::string_view b);
    // True when either text ends the other.
    static bool EndsWith_RawIMPL(std::string_view a, std::string_view b);
    // Ordinal equality; two absent texts are equal, an absent and a present one are not.
    static bool Equals_Ordinal(std::optional<std::string_view> a, std::optional<std::string_view> b);
};

}  // namespace game
