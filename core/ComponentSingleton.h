#pragma once
// Base of the managers that are scene components. A manager registers itself when the
// engine creates it (Awake, which runs inside AddComponent): the newest component of T
// wins, and Instance() reports none from the moment the registered one is destroyed
// until another is created. When it goes, so does everything it registered as itself
// (services, push handlers, listeners): Services::RemoveAllFor after OnDestroyed. The
// slot joins ProcessState, whose reset empties it.

#include <string>
#include <typeinfo>

#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "sdk/core/KTLogger.h"

namespace game {

template <class T>
class ComponentSingleton : public engine::Component {
public:
    // The registered component, or null.
    static T* Instance() { return s_instance.get(); }

    // The concrete class's name.
    const std::string& LogTag() const {
        if (_classNameForTag.empty()) _classNameForTag = pivotra::KTLogger::ShortTypeName(typeid(*this));
        return _classNameForTag;
    }

    // The manager's start-up: add listeners, load data.
    virtual void OnAwake() {}
    // The manager's shutdown: what its registrations as itself do not cover.
    virtual void OnDestroyed() {}
    // Resets the manager's data; runs at creation, before OnAwake, and when a manager
    // asks (at logout, for example).
    virtual void ClearDataAndStatus() {}

    void Awake() final {
        [[maybe_unused]] static const bool joined = ProcessState::Join(typeid(T).name(), [] { s_instance = {}; });
        s_instance = static_cast<T*>(this);
        ClearDataAndStatus();
        OnAwake();
    }
    void OnDestroy() final {
        OnDestroyed();
        Services::RemoveAllFor(static_cast<T*>(this));
    }

private:
    static inline engine::Ref<T> s_instance;
    mutable std::string _classNameForTag;
};

}  // namespace game
