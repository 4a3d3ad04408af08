#pragma once
// Moves statistics records from the record queue into "out" every 10 seconds, and
// closes "out" off to "<unix ms>.tmp" when it is too large, too old, or written by
// another SDK or app version. Every file starts with the DeviceInfo, AppInfo and
// RuntimeInfo records. It also queues a runtime record on each reachability change.
//
// Faults it survives: a pass that throws (a full disk) is logged and the next pass
// tries again; a record that failed half-way is cut off again; a torn last record left
// by a crash is cut before the first append of a process.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "sdk/core/KTNetworkWatcher.h"
#include "sdk/core/Task.h"

namespace pivotra {

class NetStatInfoWriter : public std::enable_shared_from_this<NetStatInfoWriter> {
public:
    static constexpr std::int64_t PASS_INTERVAL_MS = 10000;
    static constexpr const char* KEY_SDK_VERSION = "Pivotra.SDKVersion";
    static constexpr const char* KEY_APP_VERSION = "Pivotra.APPVersion";

    static std::shared_ptr<NetStatInfoWriter> Instance();

    // Adds the reachability handler to the watcher.
    NetStatInfoWriter();
    ~NetStatInfoWriter();

    // The loop; started once by the upload worker (counted statistics work).
    Task<> RunLoop();
    void OnNetworkReachabilityChangeHandler(InternetReachability reachability);

    Task<bool> IsSavedLogVersionMatched();
    Task<> UpdateSavedVersion();

    // Ends the loop: at once when it waits for its next pass, else when the pass ends. The
    // upload worker stops it as it goes, so no pass is left waiting when the process ends.
    void Stop() {
        _isRunning = false;
        stopSource_.Cancel();
    }

private:
    struct LoopState;
    Task<> Pass(LoopState& state);
    Task<> WriteHeader();
    Task<> FlushQueue();
    // Moves "out" to "<now>.tmp" (the next free number when taken).
    void RecreateWriteOutFile();
    // Cuts a last record that the file does not hold whole.
    void CutTornTail();
    std::int64_t OutStartMs();

    std::atomic<bool> _isRunning{true};
    CancellationTokenSource stopSource_;
    bool _isVersionCheckDone = false;
    std::shared_ptr<KTNetworkWatcher> watcher_;
    KTEvent<InternetReachability>::Listener s_onNetworkReachabilityChange;
};

}  // namespace pivotra
