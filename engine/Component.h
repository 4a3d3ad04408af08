#pragma once
// A behaviour attached to a GameObject. The engine calls, in this order over a life:
//   Awake      once, inside AddComponent/Instantiate when the object is active in the
//              hierarchy, else when it first becomes so;
//   OnEnable   after Awake and on every change that makes it enabled and active;
//   Start      once, before its first Update (in the frame after it was enabled);
//   FixedUpdate / Update / LateUpdate   every frame while enabled and active;
//   OnDisable  on every change that makes it disabled or inactive, and before OnDestroy;
//              AfterDisable right after it, for the component's base class;
//   OnDestroy  last, at the end of the frame Destroy was called in (only if awoken).
// OnApplicationPause/Focus/Quit and OnLowMemory reach every awoken component.
// An exception thrown by any of these is logged and the frame goes on.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TypeId.h"

namespace engine {

class GameObject;
class Transform;
class CloneMap;

class Component : public Object, public RoutineHost {
public:
    Component() = default;
    Component(const Component& o);  // copies the user state; Instantiate attaches the copy
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    // Enabled, awoken and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle hooks; see the order above.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}
    // A name-addressed message from the native side; returns whether it was handled.
    virtual bool OnMessage(std::string_view /*method*/, std::string_view /*argument*/) { return false; }
    // After Instantiate copied a whole tree: point references into the original tree
    // at the copies.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

protected:
    bool CanStartRoutine() const override;
    // A base class's own step after every OnDisable, its subclasses' overrides included,
    // so what a base ends at disable no subclass can skip or forget; the bases that
    // define it make it final. Runs even when OnDisable threw.
    virtual void AfterDisable() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;
    template <class T>
    friend T* ComponentCast(Component* c);
    friend std::int32_t detail::ResolveCast(Component& c, detail::CastTable& table, std::ptrdiff_t offsetOrNot);

    enum Tick : unsigned { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    CloneFn clone_ = nullptr;
    detail::TypeId typeId_ = 0;    // the concrete class's; copies keep it
    unsigned ticks_ = 0;           // which per-frame hooks the concrete type overrides
    int slots_[3] = {-1, -1, -1};  // positions in the engine's per-frame lists
    // Until this game time its frames at rest may be caught up (CatchUpAtRest); below
    // any time while it has not said so.
    double catchUpUntil_ = -1e300;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
};

// What `dynamic_cast<T*>(c)` gives (T a component class or an interface), from T's
// table of remembered answers: a dynamic_cast only the first time a class is asked.
template <class T>
T* ComponentCast(Component* c);
template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

namespace detail {
// A Component is turned into a T by static_cast when C++ allows it (T a class derived
// from Component, not virtually), else by the remembered offset.
template <class T>
concept StaticFromComponent = requires(Component* c) { static_cast<T*>(c); };
}  // namespace detail

template <class T>
T* ComponentCast(Component* c) {
    using U = std::remove_cv_t<T>;
    static_assert(std::is_class_v<U>, "components are looked up by class");
    if constexpr (std::is_base_of_v<U, Component>) {
        return c;
    } else {
        detail::CastTable& table = detail::castTable<U>;
        std::int32_t entry = table.Get(c->typeId_);
        if (entry == 0) {
            U* t = dynamic_cast<U*>(c);
            entry = detail::ResolveCast(*c, table,
                                        t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::kNotA);
        }
        if (!(entry & 1)) return nullptr;
        if constexpr (detail::StaticFromComponent<U>)
            return static_cast<U*>(c);
        else
            return reinterpret_cast<U*>(reinterpret_cast<char*>(c) + (entry >> 1));
    }
}

}  // namespace engine
