#pragma once
// The SDK's only engine component. It sits on the SDK context's hidden, process-long
// holder object, turns engine callbacks into SDK events, and drives the per-frame
// observers. Observers may be scheduled and unscheduled from any thread and from inside
// a per-frame pass: changes made during a pass are applied after it, additions before
// removals. The destroy callback runs once: quitting may run it ahead of the engine.
// A pass calls only the observers whose NextUpdateDue has come; when none is due next
// frame the component sleeps until the earliest due, so at rest it keeps no frame due.
// A registration, or WakeUpdate, ends the sleep.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Component.h"
#include "sdk/core/IOnUpdateObserver.h"
#include "sdk/core/KTEvent.h"

namespace pivotra {

class PivotraLifecycleObserver : public engine::Component {
public:
    KTEvent<> StartEvent;
    KTEvent<> DestroyEvent;
    KTEvent<> ResetEvent;
    KTEvent<bool> OnAppFocusEvent;
    KTEvent<> OnAppQuitEvent;
    KTEvent<bool> OnAppPauseEvent;
    KTEvent<> OnDisableEvent;
    KTEvent<> OnEnableEvent;

    // No effect when already registered (or, inside a pass, already to be added).
    void ScheduleUpdate(IOnUpdateObserver* observer);
    // No effect when not registered.
    void UnscheduleUpdate(IOnUpdateObserver* observer);
    // Registered, or to be added at the end of the pass under way (and not removed then).
    bool IsScheduled(IOnUpdateObserver* observer);
    // Any thread: a registered observer's due has come earlier than it said. On the
    // engine thread a pass still to come this frame looks again; from another thread,
    // the next frame does.
    void WakeUpdate();

    // The editing-time reset callback; never raised on devices.
    void Reset();

    PivotraLifecycleObserver();
    ~PivotraLifecycleObserver() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused) override;

private:
    void ChangeSchedule(IOnUpdateObserver* observer, bool add);
    void ClearLists();
    void RunPass(std::int64_t frame, double now);
    void SleepUntilDue(std::int64_t frame);
    void WakeAt(double time, double now);

    // What a wake queued from another thread, or a timed one, reaches: `self` is
    // cleared on the engine thread when the component goes, so a late wake finds nothing.
    struct WakeLink {
        std::atomic<bool> posted{false};
        PivotraLifecycleObserver* self = nullptr;
    };
    std::shared_ptr<WakeLink> link_ = std::make_shared<WakeLink>();
    double timedWakeAt_ = UpdateDue::kNoTime;  // the earliest timed wake still queued

    bool destroyed_ = false;
    bool _isUpdateRunning = false;
    std::mutex IsUpdateRunningLock;
    std::vector<IOnUpdateObserver*> UpdateObservers;
    std::vector<IOnUpdateObserver*> ToRemoveUpdateObservers;
    std::vector<IOnUpdateObserver*> ToAddUpdateObservers;
};

}  // namespace pivotra
