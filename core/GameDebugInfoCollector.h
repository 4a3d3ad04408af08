#pragma once
// A rolling record of what went wrong on the device, for diagnosis: errors and
// exceptions of the engine console and the info lines the debug-log facade collects
// are kept in memory and appended in batches of 50 to "Log/__GDIC__.log", rotated at
// 3072000 bytes (three files at most). On the server's request the files are put into
// the object storage under "<uid>/<UTC date>/".
//
// File format: records of a 32-bit little-endian length N and N bytes of LZF, holding
// the batch's lines joined by "\n", each line "[local time with ms] text".
//
// Writing and uploading run on pool threads and exclude each other. Lines may be added
// from any thread: the two line lists and the index of the collecting one are guarded
// together, so each line lands in exactly one batch. The upload names, waits and calls
// back on the engine thread; only the file work of each step runs on the pool. A storage that does not answer a file within UploadTimeoutSeconds
// fails that file, so a hung client never holds the collector.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/COSUploadAssetBundle.h"
#include "core/ComponentSingleton.h"
#include "engine/Console.h"
#include "sdk/core/Task.h"

namespace game {

class GameDebugInfoCollector : public ComponentSingleton<GameDebugInfoCollector, Made::ByScene, Second::Leaves> {
public:
    static constexpr int MaxCacheInfoNum = 1000;
    static constexpr int CacheInfoNum = 50;
    static constexpr int MaxLogFileNum = 3;
    static constexpr float MaxFileSize = 3072000;
    static constexpr std::string_view LogFileFloder = "Log";
    static constexpr std::string_view LogFileName = "__GDIC__.log";
    static constexpr int InfoListNum = 2;
    // Engine-clock seconds a storage may take to answer one file (its connection and
    // read/write time-outs together, with room to spare).
    static constexpr double UploadTimeoutSeconds = 120;

    enum class CosUploadStatus { None = 0, Success = 1, Fail = 2 };

    // Writes and upload steps running on pool threads now: a test's settle probe, so
    // that engine time stands still while they run.
    static std::size_t BackgroundWorkInFlight();

    // Copies of the collecting and the flush list; nothing (logged) before the lists
    // exist.
    std::optional<std::vector<std::string>> CacheList() const;
    std::optional<std::vector<std::string>> FlushList() const;

    void Add(std::string_view info);
    void FlushCacheLogInfo();
    bool IsFlushTaskIsRunning() const;
    bool IsUploadTaskIsRunning() const;
    std::vector<std::string> GetLogFileList() const;
    std::string GetUploadDir() const;
    void UploadLogFile(CosParam cosParam, std::function<void(bool)> callback);

    // Ends once `predicate` holds, testing it at once and then every 10 ms of engine
    // time; with a limit, ends false once that many seconds have passed without it.
    static pivotra::Task<bool> WaitUntil(std::function<bool()> predicate, std::optional<double> limitSeconds = {});

    // Moves "<logFile>.1" to ".2" and the log file to ".1" once the log file has
    // reached MaxFileSize.
    static void RotateLogFile(const std::filesystem::path& logFile);

    const std::string& logFile() const;

    void OnAwake() override;
    void Start() override;
    void OnDestroyed() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    struct State;

private:
    void OnLogMessageReceived(std::string_view message, const engine::StackTrace& stackTrace, engine::LogType type);
    std::shared_ptr<State> _state;
    bool _registered = false;
};

}  // namespace game
