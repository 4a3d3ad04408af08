#include "sdk/core/PivotraLifecycleObserver.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/MainThreadQueue.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/KTLogger.h"

namespace pivotra {

namespace {

IKTLogger& ObserverLogger() { return ClassLogger<"PivotraLifecycleObserver">(); }

bool Contains(const std::vector<IOnUpdateObserver*>& list, IOnUpdateObserver* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

void AddUnique(std::vector<IOnUpdateObserver*>& list, IOnUpdateObserver* o) {
    if (!Contains(list, o)) list.push_back(o);
}

void RemoveOne(std::vector<IOnUpdateObserver*>& list, IOnUpdateObserver* o) {
    auto it = std::find(list.begin(), list.end(), o);
    if (it != list.end()) list.erase(it);
}

const char* Flag(bool value) { return value ? "True" : "False"; }

// Events with no subscriber are not raised.
template <class E, class... A>
void Raise(const E& event, A... args) {
    if (event.Count() > 0) event.Invoke(args...);
}

}  // namespace

PivotraLifecycleObserver::PivotraLifecycleObserver() { link_->self = this; }

PivotraLifecycleObserver::~PivotraLifecycleObserver() { link_->self = nullptr; }

void PivotraLifecycleObserver::ScheduleUpdate(IOnUpdateObserver* observer) {
    ChangeSchedule(observer, true);
    if (observer) WakeUpdate();
}

void PivotraLifecycleObserver::UnscheduleUpdate(IOnUpdateObserver* observer) { ChangeSchedule(observer, false); }

bool PivotraLifecycleObserver::IsScheduled(IOnUpdateObserver* observer) {
    std::lock_guard lock(IsUpdateRunningLock);
    if (Contains(ToAddUpdateObservers, observer)) return true;
    return Contains(UpdateObservers, observer) && !Contains(ToRemoveUpdateObservers, observer);
}

void PivotraLifecycleObserver::WakeUpdate() {
    if (AsyncUtils::IsInEngineThread()) {
        engine::Wake(*this);
        return;
    }
    // One queued wake at a time is enough: it wakes the component, whose pass then asks
    // every observer. Acquiring here makes the work handed over before a skipped wake
    // visible to the pass after the queued one.
    if (link_->posted.exchange(true, std::memory_order_acq_rel)) return;
    engine::MainThreadQueue::Main().Enqueue([link = link_] {
        link->posted.exchange(false, std::memory_order_acq_rel);
        if (link->self) engine::Wake(*link->self);
    });
}

void PivotraLifecycleObserver::WakeAt(double time, double now) {
    // A wake queued for no later comes first and looks again then; one whose time has
    // passed was dropped with the queue.
    if (time >= timedWakeAt_ && timedWakeAt_ > now) return;
    timedWakeAt_ = time;
    engine::MainThreadQueue::Main().EnqueueAt(time, [link = link_, time] {
        PivotraLifecycleObserver* self = link->self;
        if (!self) return;
        if (self->timedWakeAt_ == time) self->timedWakeAt_ = UpdateDue::kNoTime;
        engine::Wake(*self);
    });
}

// Observers are asked outside the lock: one may schedule or unschedule from there.
void PivotraLifecycleObserver::SleepUntilDue(std::int64_t frame) {
    std::vector<IOnUpdateObserver*> observers;
    {
        std::lock_guard lock(IsUpdateRunningLock);
        observers = UpdateObservers;
    }
    UpdateDue next = UpdateDue::WhenWoken();
    for (IOnUpdateObserver* o : observers) {
        const UpdateDue due = o->NextUpdateDue();
        next.frame = std::min(next.frame, due.frame);
        next.time = std::min(next.time, due.time);
    }
    const double now = engine::Clock::Current().MonotonicSeconds();
    if (next.ReachedBy(frame + 1, now)) return;
    if (next.time != UpdateDue::kNoTime) WakeAt(next.time, now);
    if (next.frame != UpdateDue::kNoFrame)
        engine::SleepUntilFrame(*this, next.frame);
    else
        engine::SleepUntilWoken(*this);
}

// Outside a pass the list changes at once; inside one the change waits in its pending
// list, and cancels the opposite change still waiting there.
void PivotraLifecycleObserver::ChangeSchedule(IOnUpdateObserver* observer, bool add) {
    if (!observer) return;
    std::lock_guard lock(IsUpdateRunningLock);
    if (!_isUpdateRunning) {
        if (add)
            AddUnique(UpdateObservers, observer);
        else
            RemoveOne(UpdateObservers, observer);
        return;
    }
    RemoveOne(add ? ToRemoveUpdateObservers : ToAddUpdateObservers, observer);
    AddUnique(add ? ToAddUpdateObservers : ToRemoveUpdateObservers, observer);
}

void PivotraLifecycleObserver::ClearLists() {
    std::lock_guard lock(IsUpdateRunningLock);
    UpdateObservers.clear();
    ToRemoveUpdateObservers.clear();
    ToAddUpdateObservers.clear();
}

void PivotraLifecycleObserver::Awake() {
    ObserverLogger().Info("Awake");
    ClearLists();
}

void PivotraLifecycleObserver::Start() {
    ObserverLogger().Info("Start");
    Raise(StartEvent);
}

void PivotraLifecycleObserver::Update() {
    const std::int64_t frame = engine::Time::frameCount();
    const double now = engine::Clock::Current().MonotonicSeconds();
    RunPass(frame, now);
    if (!destroyed_) SleepUntilDue(frame);
}

void PivotraLifecycleObserver::RunPass(std::int64_t frame, double now) {
    // Registrations made meanwhile go to the pending lists, so this one stays as it is.
    std::vector<IOnUpdateObserver*>* observers;
    {
        std::lock_guard lock(IsUpdateRunningLock);
        _isUpdateRunning = true;
        observers = &UpdateObservers;
    }
    struct EndPass {
        PivotraLifecycleObserver& self;
        ~EndPass() {
            std::lock_guard lock(self.IsUpdateRunningLock);
            while (!self.ToAddUpdateObservers.empty()) {
                IOnUpdateObserver* o = self.ToAddUpdateObservers.front();
                self.ToAddUpdateObservers.erase(self.ToAddUpdateObservers.begin());
                AddUnique(self.UpdateObservers, o);
            }
            while (!self.ToRemoveUpdateObservers.empty()) {
                IOnUpdateObserver* o = self.ToRemoveUpdateObservers.front();
                self.ToRemoveUpdateObservers.erase(self.ToRemoveUpdateObservers.begin());
                RemoveOne(self.UpdateObservers, o);
            }
            self._isUpdateRunning = false;
        }
    } endPass{*this};
    for (std::size_t i = 0; i < observers->size(); ++i) {
        try {
            IOnUpdateObserver* o = (*observers)[i];
            if (o->NextUpdateDue().ReachedBy(frame, now)) o->OnUpdate();
        } catch (const std::exception& e) {
            ObserverLogger().Error(e);
        } catch (...) {
            ObserverLogger().Error("unknown exception in a per-frame observer");
        }
        // The destroy callback may have emptied the list from inside an observer.
        if (!_isUpdateRunning) break;
    }
}

void PivotraLifecycleObserver::OnDestroy() {
    // Quitting runs it ahead of the engine's own call.
    if (destroyed_) return;
    destroyed_ = true;
    link_->self = nullptr;
    ObserverLogger().Info("OnDestroy");
    {
        std::lock_guard lock(IsUpdateRunningLock);
        _isUpdateRunning = false;
    }
    ClearLists();
    Raise(DestroyEvent);
}

void PivotraLifecycleObserver::Reset() {
    ObserverLogger().Debug("Reset");
    Raise(ResetEvent);
}

void PivotraLifecycleObserver::OnEnable() {
    ObserverLogger().Info("OnEnable");
    Raise(OnEnableEvent);
}

void PivotraLifecycleObserver::OnDisable() {
    ObserverLogger().Info("OnDisable");
    Raise(OnDisableEvent);
}

void PivotraLifecycleObserver::OnApplicationPause(bool paused) {
    ObserverLogger().Event(std::string("OnApplicationPause: ") + Flag(paused));
    Raise(OnAppPauseEvent, paused);
}

void PivotraLifecycleObserver::OnApplicationQuit() {
    ObserverLogger().Event("OnApplicationQuit");
    Raise(OnAppQuitEvent);
}

void PivotraLifecycleObserver::OnApplicationFocus(bool focused) {
    ObserverLogger().Event(std::string("OnApplicationFocus: ") + Flag(focused));
    Raise(OnAppFocusEvent, focused);
}

}  // namespace pivotra
