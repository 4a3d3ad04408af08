#pragma once
// The statistics folder and its files: "out" (being written), "<unix ms>.tmp" (closed)
// and "<seq>.bin" (numbered for upload), below the persistent data folder.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace pivotra {

class NetStatFiles {
public:
    static constexpr std::string_view STORAGE_DIR = "pivotra/netstat/";
    static constexpr std::string_view OUT_FILE = "out";
    // When the current "out" was started (Unix ms, decimal): the file system keeps no
    // birth time, and the age check needs it.
    static constexpr std::string_view OUT_START_FILE = "out.created";
    static constexpr std::string_view TMP_EXT = ".tmp";
    static constexpr std::string_view BIN_EXT = ".bin";

    // The folder (STORAGE_DIR below the persistent data folder); nothing is created.
    static std::filesystem::path StorageDir();

    // Moves `from` into `dir` as "<number><ext>", or the next free number when that
    // name is taken: never over an existing file. Returns the path it got. Throws
    // std::filesystem::filesystem_error.
    static std::filesystem::path MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& dir,
                                               std::int64_t number, std::string_view ext);

    // The file's number: its name without the extension, a signed decimal. Throws
    // std::invalid_argument for a name that is no number.
    static std::int64_t NumberOf(const std::filesystem::path& file);
};

}  // namespace pivotra
