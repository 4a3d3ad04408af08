#pragma once
// Base of the managers that are scene components. A manager registers itself when the
// engine creates it (Awake, which runs inside AddComponent): the newest component of T
// wins, and Instance() reports none from the moment the registered one is destroyed
// until another is created.

#include <string>
#include <typeinfo>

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
    // The manager's shutdown: remove listeners.
    virtual void OnDestroyed() {}
    // Resets the manager's data; runs at creation, before OnAwake, and when a manager
    // asks (at logout, for example).
    virtual void ClearDataAndStatus() {}

    void Awake() final {
        s_instance = static_cast<T*>(this);
        ClearDataAndStatus();
        OnAwake();
    }
    void OnDestroy() final { OnDestroyed(); }

private:
    static inline engine::Ref<T> s_instance;
    mutable std::string _classNameForTag;
};

}  // namespace game
