#pragma once
// Physics picking: box colliders on scene objects and ray casts against them. Only
// enabled colliders on active objects are hit; a ray that starts inside a box does not
// hit that box.

#include <limits>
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

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

// A body's motion settings as stored values; nothing is simulated.
class Rigidbody : public Component {
public:
    bool useGravity = true;
    bool isKinematic = false;
    Vector3 velocity;
    Vector3 angularVelocity;  // radians per second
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
    static void Reset();
};

}  // namespace engine
