#pragma once

#include <filesystem>
#include <string_view>

namespace pivotra {

class KTFileUtils {
public:
    // The folder `storageDir` below the application's persistent data folder (an
    // absolute storageDir stands for itself), created with its parents if missing. A
    // file standing in its place is deleted first. File-system failures throw
    // std::filesystem::filesystem_error.
    static std::filesystem::path GetOrCreatePersistDirectory(std::string_view storageDir);
};

}  // namespace pivotra
