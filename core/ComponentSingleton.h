#pragma once
// Base of the managers that are scene components. A manager registers itself when the
// engine creates it (Awake, which runs inside AddComponent): the newest component of T
// wins, and Instance() reports none from the moment the registered one is destroyed
// until another is created. When it goes, so does everything it registered as itself
// (services, push handlers, listeners): Services::RemoveAllFor after OnDestroyed. The
// slot joins ProcessState, whose reset empties it.
//
// Two shorter scopes end by themselves, so no disable or logout hook removes by hand:
// what a manager registers under WhileEnabled() goes at its next disable, after its
// OnDisable (GameComponent.h), and what it registers under WhileLoggedIn() goes when
// "Logout" is delivered, its own Logout listener under it still called by that delivery
// (LoginScope.h): a manager kept across logins registers for each login so.
//
// A manager no scene makes (Made::OnFirstUse) is made by the first Instance(), on an
// object of its own named T::ObjectName, and Instance() hands it out as T&; HasInstance
// and Existing read the slot without making one.
//
// A second component of T made while the registered one lives takes the slot
// (Second::Wins), or destroys itself at once and never wakes (Second::Leaves: the first
// stays, for managers of which the process keeps exactly one).

#include <string>
#include <typeinfo>

#include "core/LoginScope.h"
#include "core/Owner.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/SubOwner.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "sdk/core/KTLogger.h"

namespace game {

enum class Made { ByScene, OnFirstUse };
enum class Second { Wins, Leaves };

template <class T, Made M = Made::ByScene, Second S = Second::Wins>
class ComponentSingleton : public engine::Component {
public:
    // The registered component: null if none (ByScene), made if none (OnFirstUse).
    static decltype(auto) Instance() {
        if constexpr (M == Made::ByScene) {
            return s_instance.get();
        } else {
            if (!s_instance) engine::GameObject::Create(T::ObjectName)->template AddComponent<T>();
            return static_cast<T&>(*s_instance.get());
        }
    }
    static T* Existing() { return s_instance.get(); }
    static bool HasInstance() { return static_cast<bool>(s_instance); }

    // The concrete class's name.
    const std::string& LogTag() const {
        if (_classNameForTag.empty()) _classNameForTag = pivotra::KTLogger::ShortTypeName(typeid(*this));
        return _classNameForTag;
    }

    // Until the manager's next disable; for this login (see the top).
    Owner WhileEnabled() const { return _whileEnabled; }
    Owner WhileLoggedIn() const { return _whileLoggedIn; }

    // The manager's start-up: add listeners, load data.
    virtual void OnAwake() {}
    // The manager's shutdown: what its registrations as itself do not cover.
    virtual void OnDestroyed() {}
    // Resets the manager's data; runs at creation, before OnAwake, and when a manager
    // asks (at logout, for example).
    virtual void ClearDataAndStatus() {}

    void Awake() final {
        [[maybe_unused]] static const bool joined = ProcessState::Join(typeid(T).name(), [] { s_instance = {}; });
        if constexpr (S == Second::Leaves) {
            if (s_instance && s_instance.get() != this) {
                _left = true;
                engine::Destroy(this);
                return;
            }
        }
        s_instance = static_cast<T*>(this);
        ClearDataAndStatus();
        OnAwake();
    }
    void OnDestroy() final {
        if (_left) return;
        OnDestroyed();
        Services::RemoveAllFor(static_cast<T*>(this));
    }

protected:
    void AfterDisable() final { _whileEnabled.Clear(); }

    // Registers a component its creator made on an inactive object (a panel made hidden),
    // whose Awake waits for its first activation; null leaves the slot as it is.
    static void Register(T* component) {
        if (!component) return;
        [[maybe_unused]] static const bool joined = ProcessState::Join(typeid(T).name(), [] { s_instance = {}; });
        s_instance = component;
    }
    // Leaves the slot at once, for a manager on its way out (its object destroyed at the
    // end of the frame): the next Instance() finds none, or makes a fresh one.
    void LeaveSlot() {
        if (s_instance.get() == this) s_instance = {};
    }

private:
    static inline engine::Ref<T> s_instance;
    SubOwner _whileEnabled;
    LoginScope _whileLoggedIn;
    mutable std::string _classNameForTag;
    bool _left = false;  // a second one that never woke
};

}  // namespace game
