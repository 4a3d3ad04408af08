/*
 * Samples the engine's reachability on a frame count and turns the result into change events and
 * completed waits. OnUpdate carries the periodic work: it advances the count, stores a sample,
 * notifies on a difference, then completes queued sources. NextUpdateDue derives the next useful
 * frame from the same two counters, so both must change together. Wait runs on the engine thread
 * as OnUpdate does, and queues a source that only OnUpdate completes, so a pending wait needs a
 * running watch.
 */
#include "sdk/core/KTNetworkWatcher.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Time.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTSingleton.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/core/PivotraLifecycleObserver.h"

namespace pivotra {

namespace {

IKTLogger& Logger() { return ClassLogger<"KTNetworkWatcher">(); }

InternetReachability Sample() {
    switch (engine::Application::internetReachability()) {
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return InternetReachability::CarrierData;
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return InternetReachability::LocalArea;
        // Any other engine value counts as no network.
        default:
            return InternetReachability::NotReachable;
    }
}

}  // namespace

const char* ToString(InternetReachability reachability) {
    switch (reachability) {
        case InternetReachability::NotReachable:
            return "NotReachable";
        case InternetReachability::CarrierData:
            return "CarrierData";
        case InternetReachability::LocalArea:
            return "LocalArea";
    }
    return "?";
}

std::shared_ptr<KTNetworkWatcher> KTNetworkWatcher::Instance() { return KTSingleton::GetInstance<KTNetworkWatcher>(); }

KTNetworkWatcher::KTNetworkWatcher() {
    Logger().Debug("create instance");
    if (AsyncUtils::IsInEngineThread()) {
        _lastReachability = Sample();
        _isInitialized = true;
        Logger().Debug([&] { return std::string("current reachability ") + ToString(_lastReachability.load()); });
        return;
    }
    // Made off the engine thread: take a first value there, leaving the first per-frame
    // sample to count as the initial one. The singleton registry keeps the watcher.
    AsyncUtils::RunOnEngineThread([] {
        auto self = KTSingleton::GetInstance<KTNetworkWatcher>();
        // Leaves _isInitialized false, so the first periodic sample replaces this value without
        // raising an event. The check keeps a late callback from overwriting a periodic sample.
        if (!self->_isInitialized) self->_lastReachability = Sample();
    });
}

void KTNetworkWatcher::StartWatch() {
    Logger().Info("start watch");
    auto* observer = PivotraContext::Instance().lifecycleObserver();
    if (!observer) return;
    // A watch already under way goes on counting its frames.
    if (!observer->IsScheduled(this)) lastUpdateFrame_ = -1;
    observer->ScheduleUpdate(this);
}

void KTNetworkWatcher::StopWatch() {
    Logger().Info("stop watch");
    auto* observer = PivotraContext::Instance().lifecycleObserver();
    if (!observer) return;
    // The frames passed over since the last call count as calls: the count goes on from
    // there at the next watch. Exact between frames and before the lifecycle's turn.
    if (lastUpdateFrame_ >= 0 && AsyncUtils::IsInEngineThread() && observer->IsScheduled(this)) {
        // With the last call at frame 100, a count of 15 and a stop at frame 131, 30 frames passed
        // and the count becomes 45. A stop in the same frame as the last call gives -1, which the
        // clamp turns into 0.
        const std::int64_t passed = std::max<std::int64_t>(0, engine::Time::frameCount() - 1 - lastUpdateFrame_);
        _count = static_cast<int>((_count + passed) % NETWORK_CHECK_INTERVAL_FRAMES);
    }
    lastUpdateFrame_ = -1;
    observer->UnscheduleUpdate(this);
}

bool KTNetworkWatcher::IsNetworkAvaliable() const { return Sample() != InternetReachability::NotReachable; }

UpdateDue KTNetworkWatcher::NextUpdateDue() const {
    if (lastUpdateFrame_ < 0) return UpdateDue::EveryFrame();
    // With the last call at frame 100 and a count of 15 this names frame 145, where OnUpdate adds
    // 45 and the count wraps to 0, which triggers the sample.
    return UpdateDue::AtFrame(lastUpdateFrame_ + (NETWORK_CHECK_INTERVAL_FRAMES - _count));
}

void KTNetworkWatcher::OnUpdate() {
    const std::int64_t frame = engine::Time::frameCount();
    const std::int64_t calls = lastUpdateFrame_ < 0 ? 1 : frame - lastUpdateFrame_;
    lastUpdateFrame_ = frame;
    _count = static_cast<int>((_count + calls) % NETWORK_CHECK_INTERVAL_FRAMES);
    if (_count != 0) return;
    const InternetReachability r = Sample();
    if (!_isInitialized) {
        _isInitialized = true;
        _lastReachability = r;
    } else if (r != _lastReachability.load()) {
        // Stored before the notification, which reads the value back from this field.
        _lastReachability = r;
        NotifyReachabilityChange();
    }
    // Waiters are released on every reachable sample, not just on a change: a short outage between
    // two samples can queue a waiter without the sampled value ever differing.
    if (r == InternetReachability::NotReachable) return;
    for (;;) {
        TaskCompletionSource<bool> source;
        {
            std::lock_guard lock(sourcesMutex_);
            if (NetworkAvaliableDoneSources.empty()) break;
            source = NetworkAvaliableDoneSources.front();
            NetworkAvaliableDoneSources.pop_front();
        }
        // Completed outside the lock, because a continuation run inside this call could wait again
        // and lock the same non-recursive mutex.
        source.TrySetResult(true);
    }
}

void KTNetworkWatcher::NotifyReachabilityChange() {
    Logger().Debug([&] { return std::string("NotifyReachabilityChange -> ") + ToString(_lastReachability.load()); });
    ReachabilityChangeEvent.Invoke(_lastReachability.load());
}

Task<> KTNetworkWatcher::WaitAvaliable(CancellationToken token) {
    return Wait(shared_from_this(), std::move(token));
}

// Static with an owning pointer, so the coroutine frame keeps the watcher alive across its
// suspensions.
Task<> KTNetworkWatcher::Wait(std::shared_ptr<KTNetworkWatcher> self, CancellationToken token) {
    if (!AsyncUtils::IsInEngineThread()) {
        Logger().Debug("to main thread");
        co_await AsyncUtils::SwitchToEngineThread();
    }
    if (self->IsNetworkAvaliable()) {
        Logger().Debug("Network is reachable");
        co_return;
    }
    if (token.IsCancellationRequested()) {
        Logger().Debug("Cancel is requested");
        co_return;
    }
    TaskCompletionSource<bool> source;
    {
        std::lock_guard lock(self->sourcesMutex_);
        if (self->NetworkAvaliableDoneSources.empty()) {
            Logger().Debug("create source");
            self->NetworkAvaliableDoneSources.push_back(source);
        } else {
            Logger().Debug("reuse source");
            // A source is pushed only into an empty queue, so later waiters share the one at the
            // front and a single result releases them together.
            source = self->NetworkAvaliableDoneSources.front();
        }
    }
    Logger().Debug("wait done source");
    co_await source.GetTask();
}

}  // namespace pivotra
