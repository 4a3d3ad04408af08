#include "sdk/core/StringBuilderExtensions.h"

#include "sdk/core/Utf16.h"

namespace pivotra {

std::string& StringBuilderExtensions::AppendFixedWidth(std::string& sb, std::optional<std::string_view> msg,
                                                       int fixedWidth, bool isLeftPendding, std::string_view fill) {
    const std::string_view text = msg ? *msg : std::string_view("null");
    const std::size_t fillUnits = Utf16::Length(fill);
    std::size_t n = msg ? Utf16::Length(text) : 4;
    auto pad = [&] {
        // Without a fill the width can never be reached.
        if (fillUnits == 0) return;
        while (fixedWidth > 0 && n < static_cast<std::size_t>(fixedWidth)) {
            sb += fill;
            n += fillUnits;
        }
    };
    if (isLeftPendding) {
        pad();
        sb += text;
    } else {
        sb += text;
        pad();
    }
    return sb;
}

}  // namespace pivotra
