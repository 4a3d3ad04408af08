/*
 * Watches the engine thread from a second thread by posting probes and checking whether they
 * complete. mutex_ guards the thread handle on start and stop, while sleepMutex_ guards the
 * sleeper and the stop signal that wakes the detector. The waits in Detect all go through Sleep,
 * whose false result ends the loop, so a stop need not sit out the default sleep.
 */
#include "sdk/core/KTThreadMonitor.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/KTLogger.h"

namespace pivotra {

namespace {

IKTLogger& Logger() { return ClassLogger<"KTThreadMonitor">(); }

// A reference turns null with its object, so a new engine (a new test) starts afresh.
engine::Ref<KTThreadMonitor>& InstanceRef() {
    static engine::Ref<KTThreadMonitor> instance;
    return instance;
}

}  // namespace

KTThreadMonitor* KTThreadMonitor::Instance() {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    engine::Ref<KTThreadMonitor>& instance = InstanceRef();
    if (!instance) {
        Logger().Debug("Create KTThreadMonitorHolder");
        engine::GameObject* holder = engine::GameObject::Create("KTThreadMonitorHolder");
        engine::DontDestroyOnLoad(holder);
        instance = holder->AddComponent<KTThreadMonitor>();
        Logger().Info("Singleton instance created");
    }
    return instance.get();
}

void KTThreadMonitor::StartWatchDog() {
    std::lock_guard lock(mutex_);
    // The thread stays joinable until StopWatchDog takes it, even after Detect has returned.
    if (detectorThread_.joinable()) return;
    isRunning_.store(true);
    detectorThread_ = std::thread([this] { Detect(); });
}

void KTThreadMonitor::StopWatchDog() {
    std::thread detector;
    {
        std::lock_guard lock(mutex_);
        {
            // Changing the flag under sleepMutex_ keeps the change from falling between the
            // detector's check of it and its wait, where the notification would be lost.
            std::lock_guard sleepLock(sleepMutex_);
            isRunning_.store(false);
        }
        wake_.notify_all();
        detector.swap(detectorThread_);
    }
    if (detector.joinable()) detector.join();
}

void KTThreadMonitor::SetSleeper(Sleeper sleeper) {
    std::lock_guard lock(sleepMutex_);
    sleeper_ = std::move(sleeper);
}

bool KTThreadMonitor::Sleep(std::chrono::milliseconds span) {
    std::unique_lock lock(sleepMutex_);
    if (sleeper_) {
        // The copy lets the sleeper run unlocked, so SetSleeper and StopWatchDog are not held up
        // on sleepMutex_ meanwhile.
        Sleeper sleeper = sleeper_;
        lock.unlock();
        return sleeper(span) && isRunning_.load();
    }
    wake_.wait_for(lock, span, [this] { return !isRunning_.load(); });
    return isRunning_.load();
}

void KTThreadMonitor::Detect() {
    Logger().Info("Thread detector started");
    try {
        while (isRunning_.load()) {
            if (!isAppFocused_.load()) {
                if (!Sleep(std::chrono::milliseconds(1000))) break;
                continue;
            }
            TaskCompletionSource<> probe;
            // The callbacks hold their own copies of probe, since they may run after this round
            // has moved on.
            detail::PostToEngineThread([probe] { probe.TrySetResult(); }, [probe] { probe.TrySetCanceled(); });
            const Task<> task = probe.GetTask();
            bool served = false;
            bool stopped = false;
            for (int check = 1; check <= 3; ++check) {
                if (!Sleep(std::chrono::milliseconds(500))) {
                    stopped = true;
                    break;
                }
                if (task.IsCompleted()) {
                    served = true;
                    break;
                }
                const int waited = check * 500;
                Logger().Debug([&] {
                    return "Main thread not responding for " + std::to_string(waited) + " ms, probe " +
                           ToString(task.Status());
                });
            }
            if (stopped) break;
            // A served probe skips the pause; after an unserved one the next goes out 1500 + 5000
            // = 6500 ms after this one.
            if (!served && !Sleep(std::chrono::milliseconds(5000))) break;
        }
    } catch (const std::exception& e) {
        // Caught here because an exception leaving the thread function would call std::terminate.
        Logger().Warn(e);
    }
    Logger().Info("Thread detector stopped");
}

}  // namespace pivotra
