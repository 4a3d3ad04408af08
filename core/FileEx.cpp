/*
 * Writes, reads, deletes and dates whole files. The public writers and the delete catch every
 * std::exception and log it, so a caller gets no sign of failure, while the readers let theirs
 * through. Writers share Write and readers share Read, both of which throw. File times pass
 * through the engine clock's zone offset, so they depend on the clock current at the call.
 */
#include "core/FileEx.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "core/KTDebug.h"
#include "engine/Clock.h"
#include "engine/SavedFile.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// unique_ptr skips its deleter for a null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Call this straight after the failing call: any library call in between may overwrite errno.
[[noreturn]] void ThrowErrno(const char* what, const fs::path& path) {
    throw std::system_error(errno, std::generic_category(), std::string(what) + " " + path.string());
}

// Replaces the file's content whole (through a temporary file: a full disk leaves the
// old content); throws on any failure.
void Write(const fs::path& path, const void* data, std::size_t size) {
    engine::SavedFile::ReplaceOrThrow(path, std::string_view(static_cast<const char*>(data), size));
}

template <class Container>
Container Read(const fs::path& path) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) ThrowErrno("cannot open", path);
    Container out;
    char chunk[65536];
    // Chunks are appended until fread returns 0, so no size is needed up front: 150,000 bytes
    // arrive as 65,536, 65,536 and 18,928. An empty file gives an empty container.
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) out.insert(out.end(), chunk, chunk + n);
    // fread returns 0 both at the end and on an error; without this check a partly read file would
    // pass as complete.
    if (std::ferror(file.get())) ThrowErrno("cannot read", path);
    return out;
}

pivotra::KTTimeUtils::DateTime LocalFromUtcMicros(std::int64_t utcMicros) {
    // Widened before multiplying, since an offset of 120 minutes is already 7,200,000,000
    // microseconds, beyond 32 bits.
    const std::int64_t local = utcMicros + std::int64_t(engine::Clock::Current().ZoneOffsetMinutes()) * 60'000'000;
    return pivotra::KTTimeUtils::UnixEpoch + std::chrono::duration_cast<pivotra::KTTimeUtils::Ticks>(
                                                 std::chrono::microseconds(local));
}

}  // namespace

void FileEx::EnsureDirectoryExist(const fs::path& directory) {
    try {
        fs::create_directories(directory);
    } catch (const std::exception& e) {
        KTDebug::LogException(Tag, e);
    }
}

void FileEx::WriteAllText(const fs::path& path, std::string_view contents, bool /*setNoBackupFlagOnIOS*/) {
    try {
        Write(path, contents.data(), contents.size());
    } catch (const std::exception& e) {
        KTDebug::LogException(Tag, e);
    }
}

void FileEx::WriteAllBytes(const fs::path& path, std::span<const std::uint8_t> bytes, bool /*setNoBackupFlagOnIOS*/) {
    try {
        Write(path, bytes.data(), bytes.size());
        KTDebug::LogInfo(Tag, "Cache finish: path = " + path.string());
    } catch (const std::exception& e) {
        KTDebug::LogError(Tag, "Cache data failed: path = " + path.string() + ", error = " + e.what());
    }
}

void FileEx::WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t count,
                        bool /*setNoBackupFlagOnIOS*/) {
    try {
        // Subtracting avoids the wrap that offset + count could have. With 10 bytes and offset 4,
        // a count of 6 passes and 7 throws; offset 10 with count 0 is valid and writes an empty
        // file.
        if (offset > bytes.size() || count > bytes.size() - offset)
            throw std::out_of_range("offset and count lie outside the bytes");
        Write(path, bytes.data() + offset, count);
    } catch (const std::exception& e) {
        KTDebug::LogException(Tag, e);
    }
}

std::string FileEx::ReadAllText(const fs::path& path) { return Read<std::string>(path); }

std::vector<std::uint8_t> FileEx::ReadAllBytes(const fs::path& path) { return Read<std::vector<std::uint8_t>>(path); }

void FileEx::DeleteSafe(const fs::path& path) {
    try {
        // An empty folder is removed too; one with content makes remove throw, which is logged.
        if (fs::exists(path)) fs::remove(path);
    } catch (const std::exception& e) {
        KTDebug::LogException(Tag, e);
    }
}

pivotra::KTTimeUtils::DateTime FileEx::GetLastWriteTime(const fs::path& path) {
    std::error_code ec;
    const auto written = fs::last_write_time(path, ec);
    // Any error lands here, not only a missing file, so the caller can't tell this result from a
    // file written just now.
    if (ec) return LocalFromUtcMicros(engine::Clock::Current().UtcNowMicros());
    // The file clock's epoch depends on the platform, so the time is moved to the system clock,
    // which counts from 1970.
    const auto utc = std::chrono::file_clock::to_sys(written);
    return LocalFromUtcMicros(
        std::chrono::duration_cast<std::chrono::microseconds>(utc.time_since_epoch()).count());
}

}  // namespace game
