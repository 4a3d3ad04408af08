#pragma once
// Whole-file LZMA compression behind a 17-byte header of its own (little-endian):
//
//   offset 0   4 bytes  a random 32-bit value in [0, 2147483646]; readers skip it
//   offset 4   8 bytes  the uncompressed size, signed 64-bit
//   offset 12  5 bytes  LZMA properties: (pb * 5 + lp) * 9 + lc, then the dictionary size
//   offset 17  rest     the raw LZMA1 stream, without end marker
//
// The encoder uses lc 3, lp 0, pb 2, a 4 MiB dictionary (properties 5D 00 00 40 00),
// 32 fast bytes and the BT4 match finder. Bytes 12 to 17 followed by bytes 4 to 11 are
// a ".lzma" header, so any LZMA1 decoder reads the stream.
//
// Both directions work through one work file in the persistent data folder, so calls
// are serialised. Read, write and codec errors throw (files are closed first).

#include <filesystem>
#include <string_view>

namespace game {

class FileCompression {
public:
    static constexpr int _headerBytesLen = 4;
    static constexpr std::string_view WorkFileName = "_vd_temp_compression_";

    // Sets the work file's path in the persistent data folder when not set yet.
    static void Init();

    // Do nothing when `src` does not exist or Init has not run; otherwise replace
    // `dst` with the result.
    static void Compress(const std::filesystem::path& src, const std::filesystem::path& dst);
    static void Decompress(const std::filesystem::path& src, const std::filesystem::path& dst);

    // Forgets the work file's path, as before Init (tests).
    static void Reset();
};

}  // namespace game
