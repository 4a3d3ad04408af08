#pragma once
// Splitting stored records into views of the record itself: no copies, so the record
// must outlive the pieces.

#include <cstddef>
#include <string_view>
#include <vector>

namespace game {

// The pieces between separators, empty ones kept: "a,,b" gives a, "", b; "" gives one
// empty piece.
inline std::vector<std::string_view> SplitViews(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

}  // namespace game
