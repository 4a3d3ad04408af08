#pragma once
// Texts are UTF-8, but the client counts, cuts and indexes characters as UTF-16 code
// units (a character outside the Basic Multilingual Plane, such as an emoji, is two
// units). Every such count goes through these functions, which never cut inside a
// UTF-8 sequence or a surrogate pair. A byte that does not start a valid UTF-8 sequence
// counts as one unit, as the replacement character it decodes to would.

#include <cstddef>
#include <string_view>

namespace pivotra::Utf16 {

inline constexpr std::size_t npos = static_cast<std::size_t>(-1);

// Length in UTF-16 code units.
std::size_t Length(std::string_view text);

// Byte offset of the UTF-16 index `units`: the text's size beyond its end; an index that
// falls between the two halves of a surrogate pair moves back to the pair's start.
std::size_t ByteOffset(std::string_view text, std::size_t units);

// UTF-16 index of the character that holds byte `byteOffset` (the length past the end).
std::size_t UnitIndex(std::string_view text, std::size_t byteOffset);

// The longest prefix of at most `units` units.
std::string_view Left(std::string_view text, std::size_t units);

// `count` units from index `start` (both clamped to the text, pairs kept whole).
std::string_view Substring(std::string_view text, std::size_t start, std::size_t count = npos);

// UTF-16 index of the first occurrence of `needle` at or after index `start`, or -1.
std::ptrdiff_t IndexOf(std::string_view text, std::string_view needle, std::size_t start = 0);

}  // namespace pivotra::Utf16
