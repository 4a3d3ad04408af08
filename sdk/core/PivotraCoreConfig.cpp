/*
 * Reads the application's id and secret from the packed settings asset and keeps the process-wide
 * server root and data folder. Each loaded configuration is an independent value, while the two
 * shared texts sit behind one mutex and are handed out as copies.
 */
#include "sdk/core/PivotraCoreConfig.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/Application.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/Locked.h"
#include "engine/JsonParse.h"

namespace pivotra {

namespace {

struct Paths {
    std::mutex mutex;
    std::string persistentDataPath;
    std::string cgiRoot{PivotraCoreConfig::DEFAULT_CGI_ROOT};
};

// Built on the first call, which the language makes thread-safe, so the accessors work even during
// static initialization.
Paths& Globals() {
    static Paths paths;
    return paths;
}

}  // namespace

// An asset that cannot be opened is an empty result, not an error. A missing member is accepted as
// an empty text: {} loads with both empty, while {"appId": 7} throws.
std::optional<PivotraCoreConfig> PivotraCoreConfig::Load() {
    auto path = std::filesystem::path(engine::Application::streamingAssetsPath()) / PIVOTRA_CORE_CONFIG_STORAGE_PATH;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    try {
        doc = engine::ParseJson<nlohmann::json>(text.str());
    } catch (const std::exception& e) {  // not JSON, or nested beyond the limit
        throw std::runtime_error(std::string(PIVOTRA_CORE_CONFIG_RES_NAME) + " is not a configuration: " + e.what());
    }
    // Checked first because value() also throws on a non-object: [] would otherwise be reported as
    // having members of the wrong kind.
    if (!doc.is_object())
        throw std::runtime_error(std::string(PIVOTRA_CORE_CONFIG_RES_NAME) + " is not a configuration: not an object");
    PivotraCoreConfig config;
    try {
        config.appId = doc.value("appId", std::string());
        config.appSecret = doc.value("appSecret", std::string());
    } catch (const nlohmann::json::exception&) {
        // The library's message would quote the member's value, the secret included.
        throw std::runtime_error(std::string(PIVOTRA_CORE_CONFIG_RES_NAME) + " is not a configuration: members must be texts");
    }
    return config;
}

Task<std::optional<PivotraCoreConfig>> PivotraCoreConfig::LoadAsync() {
    return AsyncUtils::RunAsync([] { return Load(); });
}

// The mask has a fixed length, so the text reveals neither the secret's length nor whether one was
// set.
std::string PivotraCoreConfig::ToString() const {
    return "PivotraCoreConfig:[appId:\"" + appId + "\", appSecret:\"" + std::string(SECRET_MASK) + "\"]";
}

std::string PivotraCoreConfig::APPLICATION_PERSISTENT_DATA_PATH() {
    return LockedCopy(Globals().mutex, Globals().persistentDataPath);
}

void PivotraCoreConfig::set_APPLICATION_PERSISTENT_DATA_PATH(std::string_view path) {
    LockedAssign(Globals().mutex, Globals().persistentDataPath, path);
}

std::string PivotraCoreConfig::CGI_ROOT() { return LockedCopy(Globals().mutex, Globals().cgiRoot); }

// Stored as given. Requests append "/" themselves, so a root should not end with one.
void PivotraCoreConfig::set_CGI_ROOT(std::string_view root) { LockedAssign(Globals().mutex, Globals().cgiRoot, root); }

void PivotraCoreConfig::Reset() {
    {
        std::lock_guard lock(Globals().mutex);
        Globals().persistentDataPath.clear();
        Globals().cgiRoot = DEFAULT_CGI_ROOT;
    }
    // Atomic, so it needs no lock.
    pullInterval = DEFAULT_PULL_INTERVAL;
}

}  // namespace pivotra
