#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

namespace {
bool g_hitTriggers = true;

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

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Transform& t = transform();
    // In the box's local space the ray stays affine in the same parameter, so the
    // parameter of a hit is its world distance along the unit direction.
    Vector3 o = t.InverseTransformPoint(ray.origin) - center_;
    Vector3 d = t.InverseTransformVector(ray.direction);
    Vector3 half = size_ * 0.5f;
    float tmin = -Physics::kInfinity, tmax = Physics::kInfinity;
    int axis = -1;
    float sign = 0;
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, hs[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < -hs[i] || os[i] > hs[i]) return false;
            continue;
        }
        float t1 = (-hs[i] - os[i]) / ds[i], t2 = (hs[i] - os[i]) / ds[i];
        float s = -1;
        if (t1 > t2) std::swap(t1, t2), s = 1;
        if (t1 > tmin) tmin = t1, axis = i, sign = s;
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmin < 0 || tmin > maxDistance) return false;
    Vector3 n;
    (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
    Vector3 s = t.lossyScale();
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
    Ray r{ray.origin, ray.direction.normalized()};
    std::vector<RaycastHit> hits;
    for (Collider* c : colliders) {
        RaycastHit h;
        if (c->Raycast(r, h, maxDistance)) hits.push_back(h);
    }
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
void Physics::Reset() { g_hitTriggers = true; }

}  // namespace engine
