#pragma once
// What the SDK needs to present the application to its log server: the application id
// and secret, authored per deployment in a settings asset packed with the application,
// and three process-wide values the SDK updates itself (the server root, the pull
// interval and the persistent data folder).
//
// The asset is the JSON file "PivotraCoreConfig.json" among the packed files
// (engine::Application::streamingAssetsPath()), members "appId" and "appSecret". The
// secret is never written anywhere else: ToString and every log line show a mask.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/Task.h"

namespace pivotra {

class PivotraCoreConfig {
public:
    static constexpr std::string_view PIVOTRA_CORE_CONFIG_RES_NAME = "PivotraCoreConfig";
    // Where editing-time tooling keeps the asset, relative to the packed files.
    static constexpr std::string_view PIVOTRA_CORE_CONFIG_STORAGE_PATH = "PivotraCoreConfig.json";
    // Stands for a credential in every text the SDK writes.
    static constexpr std::string_view SECRET_MASK = "******";
    static constexpr std::string_view DEFAULT_CGI_ROOT = "https://logsrv.pivotra.kestrune.com/logsrv/api";
    static constexpr std::int64_t DEFAULT_PULL_INTERVAL = 300000;

    std::string appId;
    std::string appSecret;

    // The asset from the packed files; nothing when it is missing. Throws when the file
    // exists but is not a configuration (not a JSON object, members of the wrong kind).
    static std::optional<PivotraCoreConfig> Load();
    // The same on a pool thread.
    static Task<std::optional<PivotraCoreConfig>> LoadAsync();
    // An editing-time hook; nothing at run time.
    static void UpdateConfigForEditor() {}

    // PivotraCoreConfig:[appId:"<id>", appSecret:"******"]
    std::string ToString() const;

    // The application's persistent data folder, recorded by the SDK context's set-up.
    static std::string APPLICATION_PERSISTENT_DATA_PATH();
    static void set_APPLICATION_PERSISTENT_DATA_PATH(std::string_view path);
    // Root URL of the log server; requests append "/" and their path.
    static std::string CGI_ROOT();
    static void set_CGI_ROOT(std::string_view root);
    // Milliseconds between two pulls; replaced by each successful login reply.
    static inline std::atomic<std::int64_t> pullInterval{DEFAULT_PULL_INTERVAL};

    // The process-wide values back at their defaults (tests).
    static void Reset();
};

}  // namespace pivotra
