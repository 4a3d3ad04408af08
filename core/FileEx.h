#pragma once
// File helpers for the persistent data folder. The write operations create the file's
// folder first and never throw: a failure is logged under the tag "FileEx" and the
// caller goes on. Reads report a missing or unreadable file to the caller.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/KTTimeUtils.h"

namespace game {

class FileEx {
public:
    static constexpr std::string_view Tag = "FileEx";

    // Creates the folder and its parents when missing.
    static void EnsureDirectoryExist(const std::filesystem::path& directory);

    // Texts are written as UTF-8, replacing the file. `setNoBackupFlagOnIOS` asks for
    // the file to stay out of device backups where the platform has such a flag; this
    // build has none.
    static void WriteAllText(const std::filesystem::path& path, std::string_view contents,
                             bool setNoBackupFlagOnIOS = false);
    // Logs "Cache finish: path = ..." on success.
    static void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                              bool setNoBackupFlagOnIOS = false);
    // `count` bytes from `offset`; a range outside `bytes` is an error (logged).
    static void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::size_t offset,
                           std::size_t count, bool setNoBackupFlagOnIOS = false);

    // Throw std::system_error when the file cannot be read.
    static std::string ReadAllText(const std::filesystem::path& path);
    static std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path);

    // Deletes the file when it exists.
    static void DeleteSafe(const std::filesystem::path& path);

    // The file's last write time as the device's local time (engine clock's zone
    // offset); the current local time when there is no such file.
    static pivotra::KTTimeUtils::DateTime GetLastWriteTime(const std::filesystem::path& path);
};

}  // namespace game
