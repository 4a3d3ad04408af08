#pragma once
// A fresh folder for one test's files under the system's temporary folder, named from a
// prefix and made unique by the system (several test binaries run at once). It goes, with
// everything in it, when the object goes; read-only entries a test left are made writable
// first so that they go too.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/SavedFile.h"

namespace engine::test {

class TempDir {
public:
    explicit TempDir(std::string_view prefix = "island-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder from " + pattern);
        path_ = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() { Remove(); }

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

    // Removes the folder now; later calls do nothing.
    void Remove() {
        if (path_.empty()) return;
        SavedFile::WaitForBackgroundWrites();  // none lands in the folder after it went
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code ignored;
            if (it->is_directory(ignored))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(path_, ec);
        path_.clear();
    }

private:
    std::filesystem::path path_;
};

}  // namespace engine::test
