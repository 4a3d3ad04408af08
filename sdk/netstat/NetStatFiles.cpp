/*
 * Names and moves the statistics files without ever replacing one. MoveNoReplace tries successive
 * numbers through RenameNoReplace, and NumberOf reads such a number back from a file name.
 */
#include "sdk/netstat/NetStatFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <stdexcept>
#include <string>
#include <system_error>

#include "sdk/core/PivotraCoreConfig.h"

namespace pivotra {

namespace fs = std::filesystem;

fs::path NetStatFiles::StorageDir() {
    return fs::path(PivotraCoreConfig::APPLICATION_PERSISTENT_DATA_PATH()) / "pivotra" / "netstat";
}

namespace {

// rename(2) replaces an existing target; this refuses with EEXIST instead.
int RenameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two errors mean the flag is unsupported, so the link below is tried; others, EEXIST
    // included, go to the caller.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A file system without the flag: a hard link fails on an existing name too.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    // The link gave the file its second name; removing the first completes the move.
    if (::unlink(from.c_str()) != 0) return errno;
    return 0;
}

}  // namespace

fs::path NetStatFiles::MoveNoReplace(const fs::path& from, const fs::path& dir, std::int64_t number,
                                     std::string_view ext) {
    // With 5.bin and 6.bin taken, a start at 5 ends at 7.bin. Only EEXIST advances the number;
    // other errors throw.
    for (;; ++number) {
        fs::path to = dir / (std::to_string(number) + std::string(ext));
        const int error = RenameNoReplace(from, to);
        if (error == 0) return to;
        if (error != EEXIST) throw fs::filesystem_error("cannot move the statistics file", from, to,
                                                        std::error_code(error, std::generic_category()));
    }
}

std::int64_t NetStatFiles::NumberOf(const fs::path& file) {
    const std::string stem = file.stem().string();
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), value);
    // from_chars stops at the first non-digit, so "12a" parses as 12 and is rejected by the end
    // check.
    if (ec != std::errc() || end != stem.data() + stem.size() || stem.empty())
        throw std::invalid_argument("statistics file name is no number: " + file.filename().string());
    return value;
}

}  // namespace pivotra
