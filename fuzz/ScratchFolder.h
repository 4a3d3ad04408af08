#pragma once
// A target's own folder under the system's temporary folder, made on first use and
// removed, with what the inputs left in it, when the process exits normally (a replay
// run, or a fuzzing session stopped by its time or run limit). Not the tests' TempDir:
// that one waits for the saved-file writer, which a static may outlive.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzz_support {

class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + ".XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace fuzz_support
