#pragma once
// Physics picking: box colliders on scene objects and ray casts against them. Only
// enabled colliders on active objects are hit; a ray that starts inside a box does not
// hit that box.
//
// Rigid bodies move in the fixed step: after the step's FixedUpdate callbacks every
// enabled, non-kinematic body on an active object takes the forces added to it during
// the step (AddForce, cleared afterwards) and gravity, then moves by its velocity. A
// moving body's enabled collider that starts to overlap another enabled collider (world
// bounds) tells both objects' contact listeners, naming the other collider and its tag.

#include <limits>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Collider;
class GameObject;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Transform* transform() const;
    GameObject* gameObject() const;
};

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool v) { isTrigger_ = v; }
    // The first hit along the ray within `maxDistance`.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;
    // The axis-aligned world box around the collider; false when it has none.
    virtual bool WorldBounds(Vector3& min, Vector3& max) const {
        (void)min, (void)max;
        return false;
    }

private:
    bool isTrigger_ = false;
};

// A box in the object's local space, scaled and turned with it.
class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void set_center(Vector3 c) { center_ = c; }
    Vector3 size() const { return size_; }
    void set_size(Vector3 s) { size_ = s; }
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;
    bool WorldBounds(Vector3& min, Vector3& max) const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

// A body moved in the fixed step (see above); a kinematic one only stores its values.
class Rigidbody : public Component {
public:
    bool useGravity = true;
    bool isKinematic = false;
    float mass = 1;
    Vector3 velocity;
    Vector3 angularVelocity;  // radians per second; stored, not applied

    // A force (mass times acceleration) for the current fixed step only.
    void AddForce(Vector3 force) { force_ = force_ + force; }
    // The forces added since the last step.
    Vector3 pendingForce() const { return force_; }

    Rigidbody() = default;
    Rigidbody(const Rigidbody& o) = default;
    ~Rigidbody() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    Vector3 force_;
};

// One collider starting to touch another.
struct Contact {
    Collider* other = nullptr;  // the other object's collider
    std::string otherTag;       // its object's tag
};

// Components that derive from this as well hear their object's contacts.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnContactEnter(const Contact& contact) = 0;
};

class Physics {
public:
    static constexpr int kDefaultRaycastLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit among colliders whose layer is in `layerMask`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    // Whether trigger colliders are hit (true by default).
    static bool queriesHitTriggers();
    static void set_queriesHitTriggers(bool v);
    // (0, -9.81, 0) by default.
    static Vector3 gravity();
    static void set_gravity(Vector3 g);
    // One simulation step of `dt` seconds; the engine runs it after each fixed step.
    static void Simulate(float dt);
    // No body a step would move and no contact a step could end: fixed steps would change
    // nothing.
    static bool Resting();
    static void Reset();
};

}  // namespace engine
