#include "sdk/logger/KTLoggerConfig.h"

#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "engine/Application.h"

namespace pivotra {

namespace {

std::mutex g_mutex;
bool g_isInitialized = false;
std::string g_logStorageDir;
std::string g_key(KTLoggerConfig::DEFAULT_LOG_FILE_KEY);

}  // namespace

std::string KTLoggerConfig::LOG_STORAGE_DIR() {
    std::lock_guard lock(g_mutex);
    return g_logStorageDir;
}

void KTLoggerConfig::Initialize() {
    std::lock_guard lock(g_mutex);
    if (g_isInitialized) return;
    g_isInitialized = true;
    g_logStorageDir = (std::filesystem::path(engine::Application::persistentDataPath()) / "Logs").string();
}

std::string KTLoggerConfig::LOG_FILE_KEY() {
    std::lock_guard lock(g_mutex);
    return g_key;
}

void KTLoggerConfig::set_LOG_FILE_KEY(std::string_view key) {
    if (key.empty()) throw std::invalid_argument("the log file key must not be empty");
    std::lock_guard lock(g_mutex);
    g_key = key;
}

void KTLoggerConfig::Reset() {
    std::lock_guard lock(g_mutex);
    g_isInitialized = false;
    g_logStorageDir.clear();
    g_key = DEFAULT_LOG_FILE_KEY;
}

}  // namespace pivotra
