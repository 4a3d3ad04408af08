/*
 * Compresses and decompresses whole files as raw LZMA1 behind a small header of its own, streaming
 * through fixed buffers so that file size does not drive memory use. Both directions hold one
 * mutex, since they share a single work file, and both run the same pump loop with a different
 * liblzma coder. Output reaches the destination only after the work file has been completed and
 * closed. Init must have run first: without a work path, or without a source file, a call returns
 * quietly and leaves the destination alone. Other failures are thrown.
 */
#include "core/FileCompression.h"

#include <lzma.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/ProcessState.h"
#include "engine/Application.h"
#include "engine/Random.h"

ISLAND_PROCESS_STATE("FileCompression", &game::FileCompression::Reset);

namespace game {

namespace fs = std::filesystem;

namespace {

// Header layout: the leading _headerBytesLen bytes, then the uncompressed size in 8 bytes, then 5
// bytes of LZMA properties, then the stream. Both directions use these offsets, so changing one
// makes existing files unreadable.
constexpr std::size_t kSizeOffset = FileCompression::_headerBytesLen;
constexpr std::size_t kPropsOffset = kSizeOffset + 8;
constexpr std::size_t kPropsLength = 5;
constexpr std::size_t kHeaderLength = kPropsOffset + kPropsLength;
constexpr std::size_t kChunk = 64 * 1024;

// Guards g_workFile and the file it names. It stays locked for a whole run, so the reference to
// the path held during coding cannot be invalidated by Reset.
std::mutex g_mutex;
std::optional<fs::path> g_workFile;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const fs::path& path, const char* mode) {
    File f(std::fopen(path.c_str(), mode));
    if (!f) throw std::system_error(errno, std::generic_category(), "cannot open " + path.string());
    return f;
}

void WriteAll(std::FILE* f, const std::uint8_t* data, std::size_t size, const fs::path& path) {
    if (size > 0 && std::fwrite(data, 1, size, f) != size)
        throw std::system_error(errno, std::generic_category(), "cannot write " + path.string());
}

// A short count without a stream error means end of file, so 0 tells Pump that the input is
// finished.
std::size_t ReadSome(std::FILE* f, std::uint8_t* data, std::size_t size, const fs::path& path) {
    std::size_t n = std::fread(data, 1, size, f);
    if (n < size && std::ferror(f)) throw std::system_error(errno, std::generic_category(), "cannot read " + path.string());
    return n;
}

// Buffered data may fail to reach the disk only at fclose, so the result is checked here; the
// deleter would drop it. release() comes first so that the handle is not closed twice when this
// throws.
void CloseChecked(File& f, const fs::path& path) {
    if (std::fclose(f.release()) != 0) throw std::system_error(errno, std::generic_category(), "cannot write " + path.string());
}

// lzma_end accepts a stream that is initialised but has no coder yet, so this also cleans up when
// starting the coder fails.
struct Stream {
    lzma_stream s = LZMA_STREAM_INIT;
    ~Stream() { lzma_end(&s); }
};

[[noreturn]] void CodecError(const char* what, lzma_ret ret) {
    throw std::runtime_error(std::string(what) + " (liblzma error " + std::to_string(static_cast<int>(ret)) + ")");
}

// The decoder learns lc, lp, pb and the dictionary size from the property bytes. With these values
// the first byte is (2 * 5 + 0) * 9 + 3 = 93, and the dictionary is 1 << 22 bytes, 4 MiB.
lzma_options_lzma EncoderOptions() {
    lzma_options_lzma opt{};
    lzma_lzma_preset(&opt, LZMA_PRESET_DEFAULT);
    opt.dict_size = 1u << 22;
    opt.lc = 3;
    opt.lp = 0;
    opt.pb = 2;
    opt.nice_len = 32;
    opt.mf = LZMA_MF_BT4;
    opt.mode = LZMA_MODE_NORMAL;
    opt.depth = 0;
    opt.ext_flags = 0;  // no end marker: the header carries the size
    return opt;
}

// Lowest byte first, whatever the host order: 300 in 4 bytes becomes 2C 01 00 00, and GetLE turns
// that back into 300.
void PutLE(std::uint8_t* out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t GetLE(const std::uint8_t* in, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t(in[i]) << (8 * i);
    return v;
}

// Runs the coder from `in` (already positioned) to `out` until the stream ends.
// Returns the bytes written.
std::uint64_t Pump(lzma_stream& s, std::FILE* in, const fs::path& inPath, std::FILE* out, const fs::path& outPath,
                   std::uint64_t* bytesRead) {
    // The two buffers take 128 KiB of the calling thread's stack.
    std::uint8_t inBuf[kChunk];
    std::uint8_t outBuf[kChunk];
    lzma_action action = LZMA_RUN;
    std::uint64_t written = 0;
    s.next_out = outBuf;
    s.avail_out = sizeof outBuf;
    for (;;) {
        // Input is refilled only once the coder has used it all. After an empty read the action
        // stays LZMA_FINISH, as liblzma requires, and the loop goes on draining output.
        if (s.avail_in == 0 && action == LZMA_RUN) {
            std::size_t n = ReadSome(in, inBuf, sizeof inBuf, inPath);
            if (bytesRead) *bytesRead += n;
            s.next_in = inBuf;
            s.avail_in = n;
            if (n == 0) action = LZMA_FINISH;
        }
        lzma_ret ret = lzma_code(&s, action);
        // Output is written when the buffer is full or the stream ends; the last piece is usually
        // partial, so its length is what avail_out no longer covers.
        if (s.avail_out == 0 || ret == LZMA_STREAM_END) {
            std::size_t n = sizeof outBuf - s.avail_out;
            WriteAll(out, outBuf, n, outPath);
            written += n;
            s.next_out = outBuf;
            s.avail_out = sizeof outBuf;
        }
        if (ret == LZMA_STREAM_END) return written;
        // liblzma reports this after repeated calls make no progress. Output space is renewed
        // above, so the input has run out before the stream ended.
        if (ret == LZMA_BUF_ERROR) throw std::runtime_error("compressed stream of " + inPath.string() + " is truncated");
        if (ret != LZMA_OK) CodecError(("cannot code " + inPath.string()).c_str(), ret);
    }
}

// Runs `code` into the work file; a failure leaves no half-written work file behind.
template <class F>
void IntoWorkFile(const fs::path& work, F code) {
    fs::create_directories(work.parent_path());
    try {
        // The files opened inside `code` are closed by unwinding before the removal below. The
        // error_code overload keeps a failed removal from replacing the original exception.
        code();
    } catch (...) {
        std::error_code ec;
        fs::remove(work, ec);
        throw;
    }
}

// Runs after the source has been closed, so source and destination may be the same path.
void Replace(const fs::path& work, const fs::path& dst) {
    if (fs::exists(dst)) fs::remove(dst);
    if (dst.has_parent_path()) fs::create_directories(dst.parent_path());
    fs::rename(work, dst);
}

}  // namespace

void FileCompression::Init() {
    std::lock_guard lock(g_mutex);
    if (!g_workFile) g_workFile = fs::path(engine::Application::persistentDataPath()) / WorkFileName;
}

void FileCompression::Reset() {
    std::lock_guard lock(g_mutex);
    g_workFile.reset();
}

void FileCompression::Compress(const fs::path& src, const fs::path& dst) {
    std::lock_guard lock(g_mutex);
    if (!g_workFile || !fs::exists(src)) return;
    const fs::path& work = *g_workFile;
    IntoWorkFile(work, [&] {
        File in = Open(src, "rb");
        File out = Open(work, "wb");

        lzma_options_lzma opt = EncoderOptions();
        lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
        std::uint8_t header[kHeaderLength] = {};
        // Decompress ignores these four random bytes, so compressing the same file twice normally
        // gives different output.
        PutLE(header, static_cast<std::uint32_t>(engine::Random::Range(0, 2147483647)), 4);
        lzma_filter lzma1{LZMA_FILTER_LZMA1, &opt};
        if (lzma_ret ret = lzma_properties_encode(&lzma1, header + kPropsOffset); ret != LZMA_OK)
            CodecError("cannot encode the LZMA properties", ret);
        // The size is known once the source has been read; the header is written again then.
        WriteAll(out.get(), header, sizeof header, work);

        Stream stream;
        if (lzma_ret ret = lzma_raw_encoder(&stream.s, filters); ret != LZMA_OK)
            CodecError("cannot start the LZMA encoder", ret);
        std::uint64_t size = 0;
        Pump(stream.s, in.get(), src, out.get(), work, &size);

        // Pump counted the source bytes as it read them, so the size matches what was encoded.
        // Only the header is overwritten; the stream after it stays in place.
        PutLE(header + kSizeOffset, size, 8);
        if (std::fseek(out.get(), 0, SEEK_SET) != 0)
            throw std::system_error(errno, std::generic_category(), "cannot seek " + work.string());
        WriteAll(out.get(), header, sizeof header, work);
        CloseChecked(out, work);
    });
    Replace(work, dst);
}

void FileCompression::Decompress(const fs::path& src, const fs::path& dst) {
    std::lock_guard lock(g_mutex);
    if (!g_workFile || !fs::exists(src)) return;
    const fs::path& work = *g_workFile;
    IntoWorkFile(work, [&] {
        File in = Open(src, "rb");
        std::uint8_t header[kHeaderLength];
        if (ReadSome(in.get(), header, sizeof header, src) != sizeof header)
            throw std::runtime_error(src.string() + " is too short for a compressed file header");
        // Read as signed so that a size with the top bit set is refused: eight FF bytes give -1.
        const auto size = static_cast<std::int64_t>(GetLE(header + kSizeOffset, 8));
        if (size < 0) throw std::runtime_error(src.string() + " gives a negative uncompressed size");

        lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
        if (lzma_ret ret = lzma_properties_decode(&filters[0], nullptr, header + kPropsOffset, kPropsLength);
            ret != LZMA_OK)
            CodecError(("bad LZMA properties in " + src.string()).c_str(), ret);
        // liblzma allocated the options with malloc, as no allocator was passed, so they are
        // released with free on every way out.
        std::unique_ptr<lzma_options_lzma, decltype(&std::free)> opt(static_cast<lzma_options_lzma*>(filters[0].options),
                                                                     &std::free);
        // The size tells the decoder where to stop, while an end marker is still accepted if the
        // stream has one.
        opt->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
        lzma_set_ext_size(*opt, static_cast<std::uint64_t>(size));

        File out = Open(work, "wb");
        Stream stream;
        if (lzma_ret ret = lzma_raw_decoder(&stream.s, filters); ret != LZMA_OK)
            CodecError("cannot start the LZMA decoder", ret);
        std::uint64_t written = Pump(stream.s, in.get(), src, out.get(), work, nullptr);
        if (written != static_cast<std::uint64_t>(size))
            throw std::runtime_error(src.string() + " decodes to " + std::to_string(written) + " bytes, its header says " +
                                     std::to_string(size));
        CloseChecked(out, work);
    });
    Replace(work, dst);
}

}  // namespace game
