#pragma once
// The SDK's view of internet reachability. While watched it samples the engine's
// reachability every 60 frames on the engine thread, tells listeners when the sampled
// value changes, and releases everyone waiting for the network once a sample finds it
// reachable.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "sdk/core/IOnUpdateObserver.h"
#include "sdk/core/KTEvent.h"
#include "sdk/core/Task.h"

namespace pivotra {

enum class InternetReachability { NotReachable = 0, CarrierData = 1, LocalArea = 2 };

const char* ToString(InternetReachability reachability);

class KTNetworkWatcher : public IOnUpdateObserver, public std::enable_shared_from_this<KTNetworkWatcher> {
public:
    static constexpr int NETWORK_CHECK_INTERVAL_FRAMES = 60;

    // The process-wide watcher, made on first use through KTSingleton.
    static std::shared_ptr<KTNetworkWatcher> Instance();

    KTNetworkWatcher();

    // Listeners of OnNetworkReachabilityChange; any thread.
    KTEvent<InternetReachability> ReachabilityChangeEvent;

    void StartWatch();
    void StopWatch();
    void OnUpdate() override;
    // The frame of the next sample: the watcher is left alone in between.
    UpdateDue NextUpdateDue() const override;

    // The last sampled value, not a fresh query.
    InternetReachability internetReachability() const { return _lastReachability.load(); }
    // A fresh query.
    bool IsNetworkAvaliable() const;
    // Needs the watcher held in a shared_ptr (as Instance() holds it).
    // Ends once a sample finds the network reachable, at once when a fresh query does.
    // The token is looked at only when the wait begins: a token cancelled by then ends
    // it at once, normally.
    Task<> WaitAvaliable(CancellationToken token = {});
    void NotifyReachabilityChange();

private:
    static Task<> Wait(std::shared_ptr<KTNetworkWatcher> self, CancellationToken token);

    std::mutex sourcesMutex_;
    std::deque<TaskCompletionSource<bool>> NetworkAvaliableDoneSources;
    std::atomic<bool> _isInitialized{false};
    int _count = 0;
    // The frame of the last per-frame call, or -1 before the first one since StartWatch:
    // the frames passed over since then count as calls.
    std::int64_t lastUpdateFrame_ = -1;
    std::atomic<InternetReachability> _lastReachability{InternetReachability::NotReachable};
};

}  // namespace pivotra
