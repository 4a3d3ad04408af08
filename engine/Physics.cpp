/*
 * Answers ray queries and steps rigid bodies over the live scene, keeping no list of colliders:
 * queries and steps gather them anew by walking the hierarchy from the roots. Bodies do register
 * themselves, through their enable and disable callbacks. A step moves the bodies first, then
 * compares world bounds and tells listeners only of pairs absent from the previous step's set,
 * which it then replaces. The settings, the body list and that set are plain globals without a
 * lock.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"

namespace engine {

namespace {
bool g_hitTriggers = true;
Vector3 g_gravity{0, -9.81f, 0};
// Non-owning: a body enters in OnEnable and leaves in OnDisable or its destructor, so no deleted
// body stays listed.
std::vector<Rigidbody*> g_bodies;
// Pairs (moving body's collider, other collider) touching after the last step.
std::vector<std::pair<Ref<Collider>, Ref<Collider>>> g_touching;

// Bounds that merely meet count as overlapping: 0..1 and 1..2 on x pass. A collider without bounds
// overlaps nothing.
bool Overlap(const Collider& a, const Collider& b) {
    Vector3 amin, amax, bmin, bmax;
    if (!a.WorldBounds(amin, amax) || !b.WorldBounds(bmin, bmax)) return false;
    return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y && amin.z <= bmax.z &&
           bmin.z <= amax.z;
}

void Tell(GameObject& go, Collider* other) {
    Contact contact{other, other->gameObject().tag()};
    for (const auto& c : go.components())
        if (auto* listener = ComponentCast<ContactListener>(c.get()); listener && c->enabled()) listener->OnContactEnter(contact);
}

// An inactive object cuts off its whole subtree, while a layer outside the mask skips only that
// object's own colliders. The 0..31 check keeps the shift valid; the default mask, -1, has every
// bit set.
void Collect(GameObject& go, int layerMask, std::vector<Collider*>& out) {
    if (!go.activeInHierarchy()) return;
    if (go.layer() >= 0 && go.layer() < 32 && (layerMask & (1 << go.layer())))
        for (Collider* c : go.GetComponents<Collider>())
            if (c->enabled() && (g_hitTriggers || !c->isTrigger())) out.push_back(c);
    for (Transform* child : go.transform().children()) Collect(child->gameObject(), layerMask, out);
}
}  // namespace

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

bool BoxCollider::WorldBounds(Vector3& min, Vector3& max) const {
    const Transform& t = transform();
    const Vector3 half = size_ * 0.5f;
    min = Vector3{Physics::kInfinity, Physics::kInfinity, Physics::kInfinity};
    max = Vector3{-Physics::kInfinity, -Physics::kInfinity, -Physics::kInfinity};
    // The bits of `i` choose the corner: 5 gives +x, -y, +z. All eight are needed because rotation
    // can make any of them the extreme one.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{center_.x + (i & 1 ? half.x : -half.x), center_.y + (i & 2 ? half.y : -half.y),
                             center_.z + (i & 4 ? half.z : -half.z)};
        const Vector3 w = t.TransformPoint(corner);
        min = Vector3{std::min(min.x, w.x), std::min(min.y, w.y), std::min(min.z, w.z)};
        max = Vector3{std::max(max.x, w.x), std::max(max.y, w.y), std::max(max.z, w.z)};
    }
    return true;
}

Rigidbody::~Rigidbody() { std::erase(g_bodies, this); }
void Rigidbody::OnEnable() { g_bodies.push_back(this); }
void Rigidbody::OnDisable() { std::erase(g_bodies, this); }

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Transform& t = transform();
    // In the box's local space the ray stays affine in the same parameter, so the
    // parameter of a hit is its world distance along the unit direction.
    Vector3 o = t.InverseTransformPoint(ray.origin) - center_;
    Vector3 d = t.InverseTransformVector(ray.direction);
    Vector3 half = size_ * 0.5f;
    // `tmin` is the latest entry into the three slabs and `tmax` the earliest exit; the ray misses
    // once they cross. For a size 2 box at the origin and a ray from x = -5 along +x, they end as
    // 4 and 6, with normal -x.
    float tmin = -Physics::kInfinity, tmax = Physics::kInfinity;
    int axis = -1;
    float sign = 0;
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, hs[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab is either outside it for good or not limited by it; dividing
        // would give infinities or NaN.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < -hs[i] || os[i] > hs[i]) return false;
            continue;
        }
        float t1 = (-hs[i] - os[i]) / ds[i], t2 = (hs[i] - os[i]) / ds[i];
        float s = -1;
        // Swapped means the ray runs towards the negative side, so it enters through the positive
        // face.
        if (t1 > t2) std::swap(t1, t2), s = 1;
        if (t1 > tmin) tmin = t1, axis = i, sign = s;
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // A negative `tmin` means the box is behind the origin or around it.
    if (axis < 0 || tmin < 0 || tmin > maxDistance) return false;
    Vector3 n;
    (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
    Vector3 s = t.lossyScale();
    // Normals scale inversely to the box, so non-uniform scale is divided out before rotating; a
    // flattened axis contributes 0.
    Vector3 localNormal{s.x != 0 ? n.x / s.x : 0, s.y != 0 ? n.y / s.y : 0, s.z != 0 ? n.z / s.z : 0};
    hit.distance = tmin;
    hit.point = ray.GetPoint(tmin);
    hit.normal = (t.rotation() * localNormal).normalized();
    hit.collider = const_cast<BoxCollider*>(this);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<Collider*> colliders;
    for (GameObject* root : GameObject::Roots()) Collect(*root, layerMask, colliders);
    // Unit length makes the ray parameter a world distance, comparable with `maxDistance`.
    Ray r{ray.origin, ray.direction.normalized()};
    std::vector<RaycastHit> hits;
    for (Collider* c : colliders) {
        RaycastHit h;
        if (c->Raycast(r, h, maxDistance)) hits.push_back(h);
    }
    // Stable, so equally distant hits keep their hierarchy order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::queriesHitTriggers() { return g_hitTriggers; }
void Physics::set_queriesHitTriggers(bool v) { g_hitTriggers = v; }
Vector3 Physics::gravity() { return g_gravity; }
void Physics::set_gravity(Vector3 g) { g_gravity = g; }

void Physics::Simulate(float dt) {
    if (g_bodies.empty()) {
        g_touching.clear();
        return;
    }
    std::vector<Collider*> moving;
    for (Rigidbody* body : std::vector<Rigidbody*>(g_bodies)) {
        if (!body->isActiveAndEnabled() || body->isKinematic) {
            body->force_ = Vector3{};
            continue;
        }
        Vector3 acceleration = body->mass > 0 ? body->force_ * (1.0f / body->mass) : Vector3{};
        if (body->useGravity) acceleration = acceleration + g_gravity;
        // Cleared after use, so a force acts for one step only.
        body->force_ = Vector3{};
        // Velocity changes before position: from rest with dt 0.02, gravity gives -0.1962 and
        // moves the body -0.003924 in the same step.
        body->velocity = body->velocity + acceleration * dt;
        Transform& t = body->transform();
        t.set_position(t.position() + body->velocity * dt);
        for (Collider* c : body->gameObject().GetComponents<Collider>())
            if (c->enabled()) moving.push_back(c);
    }
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> touching;
    if (!moving.empty()) {
        std::vector<Collider*> all;
        for (GameObject* root : GameObject::Roots()) Collect(*root, kDefaultRaycastLayers, all);
        for (Collider* a : moving) {
            // A listener called earlier in this loop may have deactivated the object.
            if (!a->gameObject().activeInHierarchy()) continue;
            for (Collider* b : all) {
                if (&b->gameObject() == &a->gameObject() || !Overlap(*a, *b)) continue;
                touching.emplace_back(a, b);
                // A destroyed collider's `Ref` reads null and matches nothing here.
                const bool wasTouching = std::any_of(g_touching.begin(), g_touching.end(), [&](const auto& p) {
                    return p.first.get() == a && p.second.get() == b;
                });
                if (wasTouching) continue;
                Tell(a->gameObject(), b);
                Tell(b->gameObject(), a);
            }
        }
    }
    // Pairs that separated drop out, so touching again is reported anew.
    g_touching = std::move(touching);
}

bool Physics::Resting() {
    if (!g_touching.empty()) return false;
    return std::none_of(g_bodies.begin(), g_bodies.end(),
                        [](const Rigidbody* body) { return body->isActiveAndEnabled() && !body->isKinematic; });
}

void Physics::Reset() {
    g_hitTriggers = true;
    g_gravity = Vector3{0, -9.81f, 0};
    g_touching.clear();
}

}  // namespace engine
