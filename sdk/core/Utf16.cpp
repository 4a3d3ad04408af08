/*
 * Maps between UTF-8 byte offsets and UTF-16 unit counts by walking the text from its start, with
 * no index or other state kept. Decode sizes one character and AsciiRun skips stretches where
 * bytes and units are equal. The cutting functions rest on ByteOffset, and IndexOf turns its byte
 * match back into units through UnitIndex, so a call costs time in proportion to the text it
 * walks.
 */
#include "sdk/core/Utf16.h"

#include <cstdint>
#include <cstring>
#include <algorithm>

namespace pivotra::Utf16 {

namespace {

// What one character takes in each encoding; both counts are at least 1, so the loops that add
// them always advance.
struct Step {
    std::size_t bytes;
    std::size_t units;
};

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The character starting at `pos` (pos < text.size()).
Step Decode(std::string_view text, std::size_t pos) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + pos;
    const std::size_t left = text.size() - pos;
    const unsigned char b = p[0];
    if (b < 0x80) return {1, 1};
    if (b >= 0xC2 && b <= 0xDF) {
        if (left >= 2 && IsContinuation(p[1])) return {2, 1};
    } else if (b >= 0xE0 && b <= 0xEF) {
        // E0 needs A0..BF (no overlong forms); ED needs 80..9F (no surrogates).
        const unsigned char lo = b == 0xE0 ? 0xA0 : 0x80;
        const unsigned char hi = b == 0xED ? 0x9F : 0xBF;
        if (left >= 3 && p[1] >= lo && p[1] <= hi && IsContinuation(p[2])) return {3, 1};
    } else if (b >= 0xF0 && b <= 0xF4) {
        const unsigned char lo = b == 0xF0 ? 0x90 : 0x80;
        const unsigned char hi = b == 0xF4 ? 0x8F : 0xBF;
        if (left >= 4 && p[1] >= lo && p[1] <= hi && IsContinuation(p[2]) && IsContinuation(p[3])) return {4, 2};
    }
    // Stray continuation bytes, impossible lead bytes and cut-off sequences end here. Only one
    // byte is consumed, so a truncated E2 82 counts as two units.
    return {1, 1};
}

// Bytes of pure ASCII from `pos`, at most `limit`, checked a word at a time.
std::size_t AsciiRun(std::string_view text, std::size_t pos, std::size_t limit = static_cast<std::size_t>(-1)) {
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    // Taking the minimum before adding keeps the default limit, the largest size_t, from
    // overflowing.
    const std::size_t end = pos + std::min(limit, text.size() - pos);
    const char* data = text.data();
    std::size_t p = pos;
    while (p + 64 <= end) {
        unsigned char any = 0;  // a fixed-length OR the compiler turns into vector code
        for (std::size_t i = 0; i < 64; ++i) any |= static_cast<unsigned char>(data[p + i]);
        // The block holds a non-ASCII byte somewhere; the finer loops below find how far the run
        // reaches.
        if (any & 0x80) break;
        p += 64;
    }
    while (p + 8 <= end) {
        std::uint64_t w;
        // memcpy because the text may start at any alignment.
        std::memcpy(&w, data + p, 8);
        if (w & kHigh) break;
        p += 8;
    }
    while (p < end && static_cast<unsigned char>(data[p]) < 0x80) ++p;
    return p - pos;
}

}  // namespace

std::size_t Length(std::string_view text) {
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t run = AsciiRun(text, pos);
        units += run;
        pos += run;
        if (pos >= text.size()) break;
        const Step s = Decode(text, pos);
        units += s.units;
        pos += s.bytes;
    }
    return units;
}

std::size_t ByteOffset(std::string_view text, std::size_t units) {
    std::size_t pos = 0;
    while (pos < text.size() && units > 0) {
        const std::size_t run = AsciiRun(text, pos, units);
        if (run > 0) {
            // ASCII bytes and units match one to one, so the answer lies inside this run.
            if (run >= units) return pos + units;
            units -= run;
            pos += run;
            continue;
        }
        const Step s = Decode(text, pos);
        // With an emoji at byte 1 and 2 units asked, one unit is left and the emoji needs two: the
        // result is 1.
        if (s.units > units) break;  // inside a surrogate pair
        units -= s.units;
        pos += s.bytes;
    }
    return pos;
}

std::size_t UnitIndex(std::string_view text, std::size_t byteOffset) {
    if (byteOffset > text.size()) byteOffset = text.size();
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < byteOffset) {
        const Step s = Decode(text, pos);
        if (pos + s.bytes > byteOffset) break;  // the offset is inside this character
        units += s.units;
        pos += s.bytes;
    }
    return units;
}

std::string_view Left(std::string_view text, std::size_t units) { return text.substr(0, ByteOffset(text, units)); }

std::string_view Substring(std::string_view text, std::size_t start, std::size_t count) {
    const std::string_view rest = text.substr(ByteOffset(text, start));
    return count == npos ? rest : Left(rest, count);
}

std::ptrdiff_t IndexOf(std::string_view text, std::string_view needle, std::size_t start) {
    const std::size_t from = ByteOffset(text, start);
    // The offset never exceeds the text's size, so an empty needle past the end is found at the
    // end.
    const std::size_t at = text.find(needle, from);
    if (at == std::string_view::npos) return -1;
    return static_cast<std::ptrdiff_t>(UnitIndex(text, at));
}

}  // namespace pivotra::Utf16
