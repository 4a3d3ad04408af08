#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pivotra {

class StringBuilderExtensions {
public:
    // Appends `msg` ("null" when absent) padded with whole copies of `fill` on the left
    // or the right until at least `fixedWidth` UTF-16 units are written; a fill longer
    // than one character may overshoot the width. An empty fill appends `msg` alone.
    static std::string& AppendFixedWidth(std::string& sb, std::optional<std::string_view> msg, int fixedWidth,
                                         bool isLeftPendding, std::string_view fill);
};

}  // namespace pivotra
