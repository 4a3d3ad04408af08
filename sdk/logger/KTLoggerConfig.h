#pragma once
// Where the log files live and the key that scrambles them. The key is a deployment
// setting: whoever reads uploaded log files (the log server, `kx-unscramble`) uses the
// same text. Thread-safe.

#include <string>
#include <string_view>

namespace pivotra {

class KTLoggerConfig {
public:
    // Stands until a deployment sets its own key.
    static constexpr std::string_view DEFAULT_LOG_FILE_KEY = "kx9Tq2LmW7vR4zYp8sNd3JfH6bCe5GaU";

    // The log folder: the application's persistent data folder joined with "Logs";
    // empty before Initialize.
    static std::string LOG_STORAGE_DIR();
    // Sets the log folder once (engine thread: it reads the persistent data folder).
    static void Initialize();

    // The UTF-8 text whose bytes scramble the log files.
    static std::string LOG_FILE_KEY();
    // Throws std::invalid_argument for an empty key.
    static void set_LOG_FILE_KEY(std::string_view key);

    // Forgets the folder and restores the default key (tests).
    static void Reset();
};

}  // namespace pivotra
