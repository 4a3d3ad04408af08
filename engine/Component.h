#pragma once
// A behaviour attached to a GameObject. The engine calls, in this order over a life:
//   Awake      once, inside AddComponent/Instantiate when the object is active in the
//              hierarchy, else when it first becomes so;
//   OnEnable   after Awake and on every change that makes it enabled and active;
//   Start      once, before its first Update (in the frame after it was enabled);
//   FixedUpdate / Update / LateUpdate   every frame while enabled and active;
//   OnDisable  on every change that makes it disabled or inactive, and before OnDestroy;
//   OnDestroy  last, at the end of the frame Destroy was called in (only if awoken).
// OnApplicationPause/Focus/Quit and OnLowMemory reach every awoken component.
// An exception thrown by any of these is logged and the frame goes on.

#include <memory>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Routine.h"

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

private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;

    enum Tick : unsigned { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    CloneFn clone_ = nullptr;
    unsigned ticks_ = 0;          // which per-frame hooks the concrete type overrides
    int slots_[3] = {-1, -1, -1};  // positions in the engine's per-frame lists
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
};

}  // namespace engine
