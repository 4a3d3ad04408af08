#include "core/LZFCompression.h"

#include <lzf.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "core/FileEx.h"
#include "engine/SavedFile.h"

namespace game {

namespace {

// The longest output one input byte can stand for: a three-byte reference copies 264.
constexpr std::size_t kMaxExpansion = 88;
constexpr std::size_t kMaxCodecLength = UINT_MAX;

using Codec = unsigned int (*)(const void*, unsigned int, void*, unsigned int);

// liblzf keeps the compressor's hash table on the stack (256 KB with the system's 2^16
// entries), and a thread keeps the stack pages it has touched: every pool worker that
// ever wrote a debug log record held a quarter megabyte more for good. The compressor
// runs on a thread of its own, whose stack the C library gives back when it ends; the
// caller waits, as it would for the call.
unsigned int CompressOnOwnStack(const void* input, unsigned int inputLength, void* output, unsigned int outputLength) {
    unsigned int n = 0;
    int error = 0;
    auto run = [&] {
        errno = 0;
        n = lzf_compress(input, inputLength, output, outputLength);
        error = errno;
    };
    try {
        std::thread(run).join();
    } catch (const std::system_error&) {
        run();  // no thread to be had: on this one's stack then
    }
    errno = error;
    return n;
}

// Doubles the output from twice the input length until the codec fits, up to `limit`.
std::vector<std::uint8_t> ActOnBytes(std::span<const std::uint8_t> input, Codec codec, std::size_t limit,
                                     const char* what) {
    if (input.size() > kMaxCodecLength) throw std::invalid_argument(std::string(what) + ": input too long");
    limit = std::min(limit, kMaxCodecLength);
    std::vector<std::uint8_t> out;
    std::size_t size = std::min(input.size() * 2, limit);
    for (;;) {
        out.resize(size);
        errno = 0;
        unsigned int n = codec(input.data(), static_cast<unsigned int>(input.size()), out.data(),
                               static_cast<unsigned int>(out.size()));
        if (n > 0) {
            out.resize(n);
            return out;
        }
        if (errno == EINVAL) throw std::invalid_argument(std::string(what) + ": damaged LZF block");
        if (size >= limit) throw std::invalid_argument(std::string(what) + ": no LZF block fits the input");
        size = std::min(size * 2, limit);
    }
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Through a temporary file: a full disk leaves the previous file whole, not cut short.
void Replace(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    engine::SavedFile::ReplaceOrThrow(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::vector<std::uint8_t> LZFCompression::CompressBytes(std::span<const std::uint8_t> input) {
    if (input.empty()) throw std::invalid_argument("LZF compression: nothing to compress");
    // Incompressible input grows by one control byte per 32 literals.
    return ActOnBytes(input, &CompressOnOwnStack, input.size() + input.size() / 32 + 16, "LZF compression");
}

std::vector<std::uint8_t> LZFCompression::DecompressBytes(std::span<const std::uint8_t> input) {
    if (input.size() < 2) throw std::invalid_argument("LZF decompression: a block is at least two bytes long");
    const std::size_t limit = input.size() > kMaxCodecLength / kMaxExpansion ? kMaxCodecLength : input.size() * kMaxExpansion;
    return ActOnBytes(input, &lzf_decompress, limit, "LZF decompression");
}

std::string LZFCompression::CompressString(std::string_view text) {
    auto bytes = CompressBytes(Bytes(text));
    return {bytes.begin(), bytes.end()};
}

std::string LZFCompression::DecompressString(std::string_view text) {
    auto bytes = DecompressBytes(Bytes(text));
    return {bytes.begin(), bytes.end()};
}

void LZFCompression::CompressFile(const std::filesystem::path& path) { Replace(path, CompressBytes(FileEx::ReadAllBytes(path))); }

void LZFCompression::DecompressFile(const std::filesystem::path& path) {
    Replace(path, DecompressBytes(FileEx::ReadAllBytes(path)));
}

std::size_t LZFCompression::LZFCompress(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
    if (input.empty() || input.size() > kMaxCodecLength) return 0;
    return CompressOnOwnStack(input.data(), static_cast<unsigned int>(input.size()), output.data(),
                              static_cast<unsigned int>(std::min(output.size(), kMaxCodecLength)));
}

std::size_t LZFCompression::LZFDecompress(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
    if (input.empty() || input.size() > kMaxCodecLength) return 0;
    return lzf_decompress(input.data(), static_cast<unsigned int>(input.size()), output.data(),
                          static_cast<unsigned int>(std::min(output.size(), kMaxCodecLength)));
}

}  // namespace game
