#pragma once
// Finds a writable persistent data folder. On a phone the app's internal and external
// storage folders are probed; this headless build is not a device build, so the
// internal folder is the engine's own persistent data folder and there is no external
// one. The list is worked out on first use and then kept for the process.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PersistentDataPathUtil {
public:
    static constexpr std::string_view LogTag = "PersistentDataPathUtil";

    // The internal folder, the external folder, then the engine's persistent data
    // folder when it is not empty and not listed already.
    static std::vector<std::string> persistentDataPaths();
    static std::optional<std::string> persistentDataPath();
    static std::optional<std::string> persistentDataPathInternal();
    static std::optional<std::string> persistentDataPathExternal();

    // "/" followed by the components joined with "/", when its parent folder exists,
    // the folder exists or could be created, and it is writable; otherwise nothing,
    // after the error "persistent data path not writable: " with the path.
    static std::optional<std::string> GetPersistentDataPath(const std::vector<std::string>& components);
    // The folder exists and a file with a random name can be made and deleted in it.
    static bool IsDirectoryWritable(const std::string& path);
    static bool FileExists(const std::string& path, const std::string& relativePath);

    // Forgets the kept list (tests that switch data folders).
    static void Reset();
};

}  // namespace game
