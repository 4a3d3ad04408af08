#pragma once
// The SDK's only engine component. It sits on the SDK context's hidden, process-long
// holder object, turns engine callbacks into SDK events, and drives the per-frame
// observers. Observers may be scheduled and unscheduled from any thread and from inside
// a per-frame pass: changes made during a pass are applied after it, additions before
// removals. The destroy callback runs once: quitting may run it ahead of the engine.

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

    // The editing-time reset callback; never raised on devices.
    void Reset();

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

    bool destroyed_ = false;
    bool _isUpdateRunning = false;
    std::mutex IsUpdateRunningLock;
    std::vector<IOnUpdateObserver*> UpdateObservers;
    std::vector<IOnUpdateObserver*> ToRemoveUpdateObservers;
    std::vector<IOnUpdateObserver*> ToAddUpdateObservers;
};

}  // namespace pivotra
