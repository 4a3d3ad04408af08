#pragma once
// Hexadecimal texts of bytes: digests, keys and colour channels.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game::Hex {

enum class Case { Lower, Upper };

// The value of one hexadecimal digit (either case), or -1.
int DigitValue(char c);

// Two digits per byte, the high nibble first.
std::string Encode(std::span<const std::uint8_t> bytes, Case letters = Case::Lower);
std::string Encode(std::string_view bytes, Case letters = Case::Lower);

// The bytes of a text of digit pairs; nothing when the length is odd or a character is not
// a digit (no sign, prefix or blank is taken).
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

}  // namespace game::Hex
