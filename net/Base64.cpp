/*
 * Turns bytes into padded Base64 text and back, both directions sharing one alphabet, from which
 * the reverse table is built at compile time. Encode takes three bytes at a time and pads the
 * tail; Decode gathers six bits per character and emits a byte once eight are held. Decode skips
 * blanks, tabs and line breaks, and throws std::invalid_argument on other malformed text.
 */
#include "net/Base64.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace game::Base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// A character's six bits; -1 outside the alphabet.
constexpr std::array<std::int8_t, 256> Values() {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    // Stops at 64 so that the literal's closing NUL stays -1.
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}
constexpr std::array<std::int8_t, 256> kValues = Values();

}  // namespace

std::string Encode(std::string_view bytes) {
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    char* o = out.data();
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = std::uint32_t(in[i]) << 16 | std::uint32_t(in[i + 1]) << 8 | in[i + 2];
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    // One left-over byte gives two symbols, two give three: "A" (0x41) becomes 16, 16, hence
    // "QQ==".
    if (std::size_t rest = bytes.size() - i; rest > 0) {
        std::uint32_t v = std::uint32_t(in[i]) << 16;
        if (rest == 2) v |= std::uint32_t(in[i + 1]) << 8;
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        *o++ = '=';
    }
    return out;
}

std::string Decode(std::string_view text) {
    // Upper bound, trimmed at the end; the extra 3 covers an unfinished group, whose bytes are
    // written before the length check throws.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    char* o = out.data();
    std::uint32_t acc = 0;
    int bits = 0, padding = 0;
    std::size_t count = 0;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        ++count;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int v = kValues[static_cast<unsigned char>(c)];
        // Data after padding is refused, so joined texts such as "QQ==QQ==" fail.
        if (v < 0 || padding > 0) throw std::invalid_argument("not Base64 text");
        // Older bits fall off the top harmlessly; only the low ones are still read.
        acc = (acc << 6) | std::uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            *o++ = static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    if (count % 4 != 0 || padding > 2) throw std::invalid_argument("not Base64 text");
    // The bits left over must be the zero fill of the last group.
    if (bits >= 6 || (acc & ((1u << bits) - 1)) != 0) throw std::invalid_argument("not Base64 text");
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

}  // namespace game::Base64
