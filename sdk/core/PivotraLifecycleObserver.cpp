#include "sdk/core/PivotraLifecycleObserver.h"

#include <algorithm>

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

void PivotraLifecycleObserver::ScheduleUpdate(IOnUpdateObserver* observer) { ChangeSchedule(observer, true); }

void PivotraLifecycleObserver::UnscheduleUpdate(IOnUpdateObserver* observer) { ChangeSchedule(observer, false); }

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
            (*observers)[i]->OnUpdate();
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
