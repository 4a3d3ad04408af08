/*
 * Converts bytes to hexadecimal text and back, with both directions working on one pair of digits
 * per byte.
 */
#include "core/Hex.h"

namespace game::Hex {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Encode(std::span<const std::uint8_t> bytes, Case letters) {
    const char* digits = letters == Case::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out(bytes.size() * 2, '0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The byte 0x2F gives '2' from its high four bits and 'f' or 'F' from its low four.
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 0xF];
    }
    return out;
}

std::string Encode(std::string_view bytes, Case letters) {
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), letters);
}

std::optional<std::vector<std::uint8_t>> Decode(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> out(text.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = DigitValue(text[2 * i]), lo = DigitValue(text[2 * i + 1]);
        // One bad digit discards the whole result, so callers get no partial bytes. Empty text is
        // valid and gives an empty vector.
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return out;
}

}  // namespace game::Hex
