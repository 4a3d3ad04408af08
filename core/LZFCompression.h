#pragma once
// LZF blocks (liblzf's format): runs of literals and back references, no header and no
// size. Used for the debug log file's records.
//
// Departure, kept on purpose: the compressor is the system's liblzf, built with a hash
// table of 2^16 entries (HLOG 16) where this client is meant to use 2^14 (HLOG 14). The
// larger table can find other matches, so a block may differ byte for byte from one
// made with 2^14; it keeps the format's limits (literal runs of at most 32 bytes,
// distances of at most 8192, references of at most 264 bytes), so any LZF decoder
// reads it back, which the tests check with a decoder of their own.
//
// The byte forms size their output by doubling from twice the input length. Decoding
// is bounded: no block expands more than 88 times (a three-byte reference copies at
// most 264 bytes), so a block that does not decode within that fails with
// std::invalid_argument instead of growing the buffer. A block is at least two bytes
// long; shorter input fails the same way, and so does compressing nothing.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LZFCompression {
public:
    static std::vector<std::uint8_t> CompressBytes(std::span<const std::uint8_t> input);
    static std::vector<std::uint8_t> DecompressBytes(std::span<const std::uint8_t> input);

    // The text's UTF-8 bytes through the codec, the result taken as text. Compressed
    // bytes are seldom valid UTF-8; these forms are not a way to carry them as text.
    static std::string CompressString(std::string_view text);
    static std::string DecompressString(std::string_view text);

    // Replace the file's content by the codec's result.
    static void CompressFile(const std::filesystem::path& path);
    static void DecompressFile(const std::filesystem::path& path);

    // The raw codec: the bytes written to `output`, or 0 when it is too small (the
    // decoder also gives 0 for a block that is damaged).
    static std::size_t LZFCompress(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);
    static std::size_t LZFDecompress(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);
};

}  // namespace game
