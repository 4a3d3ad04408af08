#pragma once
// A watchdog for the engine thread: a detector thread keeps posting an empty probe to
// the main-thread queue and logs at debug level how long the probe stays unserved. It
// pauses while the application is out of focus and stops when it quits. Nothing starts
// it by default.
//
// With a responsive engine thread a probe goes out about every 500 ms; a blocked one
// gives debug lines at 500, 1000 and 1500 ms, then 5 s without probes.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/Component.h"

namespace pivotra {

class KTThreadMonitor : public engine::Component {
public:
    // How the detector waits: true to go on, false once it should stop. Tests replace
    // the default (an interruptible sleep) to run the detector without real time.
    using Sleeper = std::function<bool(std::chrono::milliseconds)>;

    // The one monitor, on a holder object "KTThreadMonitorHolder" kept across scene
    // loads; made on first use. Engine thread only.
    static KTThreadMonitor* Instance();

    // A second start while the detector runs does nothing.
    void StartWatchDog();
    // Ends the detector at once, interrupting its sleep, and waits for it.
    void StopWatchDog();
    bool isRunning() const { return isRunning_.load(); }
    bool isAppFocused() const { return isAppFocused_.load(); }

    void SetSleeper(Sleeper sleeper);

    void OnApplicationFocus(bool focused) override { isAppFocused_.store(focused); }
    void OnApplicationQuit() override { StopWatchDog(); }
    void OnDestroy() override { StopWatchDog(); }

private:
    void Detect();
    bool Sleep(std::chrono::milliseconds span);

    std::mutex mutex_;  // start and stop
    std::thread detectorThread_;
    std::atomic<bool> isRunning_{false};
    std::atomic<bool> isAppFocused_{true};
    std::mutex sleepMutex_;
    std::condition_variable wake_;
    Sleeper sleeper_;
};

}  // namespace pivotra
