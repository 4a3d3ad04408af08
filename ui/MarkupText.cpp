/*
 * Copies the text byte by byte and adds three bytes after each '<', so "a<b" grows from three
 * bytes to six.
 */
#include "ui/MarkupText.h"

namespace game::MarkupText {

namespace {
constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
}

std::string Escape(std::string_view outside) {
    std::string out;
    out.reserve(outside.size());
    for (char c : outside) {
        out += c;
        if (c == '<') out += kZeroWidthSpace;
    }
    return out;
}

}  // namespace game::MarkupText
