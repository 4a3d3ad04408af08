#pragma once
// The statistics background loop, started once per process after the SDK login. With
// realtime report settings it hands over to the realtime reporter; otherwise it starts
// the record file writer and, every 10 seconds, numbers the closed ".tmp" files as
// ".bin" after the highest known sequence, deletes what the server has acknowledged
// and uploads the rest in order, deleting each file the server accepts at once (its
// number need not be the sequence the server acknowledges, so the clean-up by number
// would send it again). A failed upload is retried after 60 s, 120 s, 240 s ... (at most
// an hour apart); a file the server refuses for its content MAX_REFUSALS times is set
// aside as "<number>.refused", so the files behind it go on; its refusals are counted in
// "<number>.refusals" beside it, across starts.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>

#include "sdk/core/Task.h"

namespace pivotra {

class NetStatWorker : public std::enable_shared_from_this<NetStatWorker> {
public:
    static constexpr std::int64_t FIRST_DELAY_MS = 100;
    static constexpr std::int64_t PASS_INTERVAL_MS = 10000;
    static constexpr std::int64_t FIRST_RETRY_DELAY_S = 60;
    static constexpr std::int64_t MAX_RETRY_DELAY_S = 3600;
    static constexpr int MAX_REFUSALS = 5;
    static constexpr std::string_view REFUSED_EXT = ".refused";
    static constexpr std::string_view REFUSALS_EXT = ".refusals";

    static std::shared_ptr<NetStatWorker> Instance();
    // Removes the instance; a running one stops at its next wait.
    static void DestroyInstance();

    // Starts the loop unless it has started already.
    void Start();
    // The folder, created when missing.
    std::filesystem::path PrepareStorageDir();

    // The loop's task; empty before Start.
    Task<> task() const {
        std::lock_guard lock(taskMutex_);
        return task_;
    }

    // The wait before the retry that follows `delaySeconds`: doubled, at most an hour.
    static std::int64_t NextRetryDelay(std::int64_t delaySeconds);

private:
    Task<> Run(CancellationToken token);
    Task<> UploadPass(CancellationToken token);

    std::atomic<bool> _isRunning{false};
    std::atomic<std::int64_t> _lastMaxSeq{0};
    std::atomic<bool> _isStoragePathPrinted{false};
    CancellationTokenSource CTS;
    mutable std::mutex taskMutex_;
    Task<> task_;
};

}  // namespace pivotra
