/*
 * Trims white space by decoding UTF-8 at either end of a text, and converts values between their
 * escaped and plain forms. ReadValue trims, optionally cuts comments, then expands line breaks;
 * AppendEscaped turns line breaks back into the escape.
 */
#include "core/TextParser.h"

#include <cstdint>

namespace game {

namespace {

// The code point at the start (`forward`) or end of `s`, and its byte length; 0 when
// the bytes there are not a well-formed sequence.
std::uint32_t CodePoint(std::string_view s, bool forward, std::size_t& len) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    if (s.empty()) {
        len = 0;
        return 0;
    }
    std::size_t start = 0;
    if (!forward) {
        // Steps back over at most three continuation bytes to find the lead byte of the last
        // character.
        start = s.size() - 1;
        while (start > 0 && s.size() - start < 4 && (p[start] & 0xC0) == 0x80) --start;
    }
    const unsigned char b = p[start];
    const std::size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (n == 0 || start + n > s.size() || (!forward && start + n != s.size())) {
        // Malformed bytes yield 0xFFFD, which IsWhiteSpace rejects, so trimming stops there.
        len = 1;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits: E3 80 80 gives 3, then 0xC0, then 0x3000, a
    // white space.
    std::uint32_t cp = n == 1 ? b : b & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (p[start + k] & 0x3F);
    len = n;
    return cp;
}

bool IsWhiteSpace(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string_view TextParser::Trim(std::string_view s) {
    std::size_t len = 0;
    while (!s.empty() && IsWhiteSpace(CodePoint(s, true, len))) s.remove_prefix(len);
    while (!s.empty() && IsWhiteSpace(CodePoint(s, false, len))) s.remove_suffix(len);
    return s;
}

std::string TextParser::ReadValue(std::string_view raw, bool deleteComments) {
    std::string_view value = Trim(raw);
    if (deleteComments) {
        std::string_view kept;
        std::size_t i = 0;
        // For "//a//b" the first cut is at 0, so the scan resumes at 2 and keeps "a". A piece of
        // spaces alone also ends the search, and the trim below makes it empty.
        while (i <= value.size()) {
            const std::size_t cut = std::min(value.find("//", i), value.size());
            if (cut > i) {
                kept = value.substr(i, cut - i);
                break;
            }
            i = cut + 2;
        }
        value = Trim(kept);
    }
    // Backslash-n is a line break; the text between goes in whole.
    std::string out;
    out.reserve(value.size());
    std::size_t i = 0;
    while (i < value.size()) {
        const std::size_t slash = value.find('\\', i);
        if (slash == std::string_view::npos) {
            out.append(value.substr(i));
            break;
        }
        out.append(value.substr(i, slash - i));
        if (slash + 1 < value.size() && value[slash + 1] == 'n') {
            out += '\n';
            i = slash + 2;
        } else {
            // Any other backslash stays as text, and only it is consumed, so the character after
            // it is still examined.
            out += '\\';
            i = slash + 1;
        }
    }
    return out;
}

void TextParser::AppendEscaped(std::string& out, std::string_view value) {
    std::size_t i = 0;
    while (i < value.size()) {
        const std::size_t brk = value.find('\n', i);
        if (brk == std::string_view::npos) {
            out.append(value.substr(i));
            break;
        }
        // Appends without clearing `out`, since ToString has already written the key there.
        out.append(value.substr(i, brk - i)).append(newlineString);
        i = brk + 1;
    }
}

}  // namespace game
