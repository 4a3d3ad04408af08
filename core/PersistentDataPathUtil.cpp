/*
 * Works out the list of data folders once under a lock and hands out copies of it;
 * persistentDataPath is its front entry. GetPersistentDataPath stands apart from that list: it
 * builds a path from components, creates the last folder if needed and probes it by writing a
 * file.
 */
#include "core/PersistentDataPathUtil.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "engine/Application.h"
#include "engine/SystemRandom.h"

ISLAND_PROCESS_STATE("PersistentDataPathUtil", &game::PersistentDataPathUtil::Reset);

namespace game {

namespace fs = std::filesystem;

namespace {

std::mutex g_mutex;
// Unset means not worked out yet; an empty list is a valid result and is kept too.
std::optional<std::vector<std::string>> g_paths;

}  // namespace

std::vector<std::string> PersistentDataPathUtil::persistentDataPaths() {
    // Held while the list is built, so the internal and external lookups called below must not
    // call persistentDataPaths or Reset: the mutex is not recursive.
    std::lock_guard lock(g_mutex);
    if (!g_paths) {
        std::vector<std::string> paths;
        if (auto internal = persistentDataPathInternal()) paths.push_back(*internal);
        if (auto external = persistentDataPathExternal()) paths.push_back(*external);
        std::string own = engine::Application::persistentDataPath();
        if (!own.empty() && std::find(paths.begin(), paths.end(), own) == paths.end()) paths.push_back(own);
        g_paths = std::move(paths);
    }
    return *g_paths;
}

std::optional<std::string> PersistentDataPathUtil::persistentDataPath() {
    const auto paths = persistentDataPaths();
    if (paths.empty()) return std::nullopt;
    return paths.front();
}

std::optional<std::string> PersistentDataPathUtil::persistentDataPathInternal() {
    std::string own = engine::Application::persistentDataPath();
    if (own.empty()) return std::nullopt;
    return own;
}

std::optional<std::string> PersistentDataPathUtil::persistentDataPathExternal() { return std::nullopt; }

std::optional<std::string> PersistentDataPathUtil::GetPersistentDataPath(const std::vector<std::string>& components) {
    std::string path;
    // {"data", "app"} gives "/data/app"; no components give "/".
    for (const auto& c : components) path += "/" + c;
    if (path.empty()) path = "/";
    try {
        fs::path folder(path);
        if (fs::exists(folder.parent_path())) {
            // Creates one level only, which is why the parent must exist already. These calls
            // throw on file system errors, and the catch below turns that into an empty result.
            if (!fs::exists(folder)) fs::create_directory(folder);
            if (IsDirectoryWritable(path)) return path;
        }
        KTDebug::LogError(LogTag, "persistent data path not writable: " + path);
    } catch (const std::exception& e) {
        KTDebug::LogException(LogTag, e);
    }
    return std::nullopt;
}

bool PersistentDataPathUtil::IsDirectoryWritable(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return false;
    fs::path probe = fs::path(path) / ("probe_" + std::to_string(engine::SystemRandom::Next64()));
    {
        std::ofstream out(probe);
        if (!out) return false;
    }
    // A probe that cannot be deleted counts as not writable.
    return fs::remove(probe, ec) && !ec;
}

bool PersistentDataPathUtil::FileExists(const std::string& path, const std::string& relativePath) {
    std::error_code ec;
    return fs::is_directory(path, ec) && fs::exists(fs::path(path) / relativePath, ec);
}

void PersistentDataPathUtil::Reset() {
    std::lock_guard lock(g_mutex);
    g_paths.reset();
}

}  // namespace game
