/*
 * Keeps the list of enabled cameras and projects points between world, viewport and screen.
 * OnEnable, OnDisable and the destructor edit one shared list and mark the cache stale; the static
 * lookups read that cache, which is rebuilt when stale or when the hierarchy version has moved.
 * World and screen conversions meet in viewport coordinates, so all of them depend on the current
 * screen size through pixelRect.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine {

namespace {
// The cameras enabled on active objects, in the order they were enabled: a scene has
// few, and components ask for the main one every frame. One engine runs at a time.
std::vector<Camera*>& Enabled() {
    // Allocated and never freed, so a camera destroyed during process exit can still take itself
    // off the list.
    static std::vector<Camera*>& enabled = *new std::vector<Camera*>;
    return enabled;
}

// The same in scene order, made again only after the scene's shape changed (an object
// made, moved, activated, tagged or destroyed, a component enabled or removed).
struct CameraCache {
    bool made = false;
    std::uint64_t version = 0;
    std::vector<Camera*> cameras;
    Camera* main = nullptr;
};
CameraCache& Cache() {
    static CameraCache& cache = *new CameraCache;
    return cache;
}

// Where an object stands in the scene: its root's place among the roots, then its place
// among its siblings at each level down. Empty when it is in no root's tree.
std::vector<int> ScenePosition(const GameObject& go, const std::vector<GameObject*>& roots) {
    // Indices are gathered from the object upwards and then reversed: sibling 3 under sibling 0
    // under root 2 is pushed as 3, 0, 2 and returned as {2, 0, 3}. Compared lexicographically, a
    // parent {2} sorts before its child {2, 0}.
    std::vector<int> place;
    const Transform* t = &go.transform();
    for (; t->parent(); t = t->parent()) place.push_back(t->GetSiblingIndex());
    const auto root = std::find(roots.begin(), roots.end(), &t->gameObject());
    if (root == roots.end()) return {};
    place.push_back(static_cast<int>(root - roots.begin()));
    std::reverse(place.begin(), place.end());
    return place;
}

const CameraCache& Cameras() {
    CameraCache& cache = Cache();
    if (cache.made && cache.version == GameObject::hierarchyVersion()) return cache;
    const std::vector<GameObject*> roots = GameObject::Roots();
    struct Placed {
        std::vector<int> place;
        int component;  // among its object's components
        Camera* camera;
    };
    std::vector<Placed> placed;
    for (Camera* c : Enabled()) {
        if (!c->enabled() || !c->gameObject().activeInHierarchy()) continue;
        std::vector<int> place = ScenePosition(c->gameObject(), roots);
        if (place.empty()) continue;
        const auto& components = c->gameObject().components();
        const auto own =
            std::find_if(components.begin(), components.end(), [c](const auto& p) { return p.get() == c; });
        // The component index breaks the tie between two cameras on one object, whose places are
        // equal.
        placed.push_back({std::move(place), static_cast<int>(own - components.begin()), c});
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return std::tie(a.place, a.component) < std::tie(b.place, b.component);
    });
    cache.cameras.clear();
    cache.main = nullptr;
    for (const Placed& p : placed) {
        cache.cameras.push_back(p.camera);
        // The list is already in scene order, so the first tagged camera wins and later ones are
        // ignored.
        if (!cache.main && p.camera->gameObject().CompareTag("MainCamera")) cache.main = p.camera;
    }
    cache.made = true;
    cache.version = GameObject::hierarchyVersion();
    return cache;
}

void Unlist(Camera* camera) {
    std::vector<Camera*>& enabled = Enabled();
    if (const auto it = std::find(enabled.begin(), enabled.end(), camera); it != enabled.end()) {
        enabled.erase(it);
        // The cache holds raw pointers; marking it unmade here keeps a camera that is being
        // destroyed from being handed out again.
        Cache().made = false;
    }
}
}  // namespace

Camera::~Camera() { Unlist(this); }

void Camera::OnEnable() {
    // Removing first keeps each camera in the list at most once, so one Unlist is enough to drop
    // it.
    Unlist(this);
    Enabled().push_back(this);
    Cache().made = false;
}

void Camera::OnDisable() { Unlist(this); }

std::vector<Camera*> Camera::allCameras() { return Cameras().cameras; }

Camera* Camera::main() { return Cameras().main; }

Rect Camera::pixelRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    Rect r = rect_;
    // The edges are clamped, not the size: x = -0.25 with width 1 gives edges 0 and 0.75, so the
    // part off the screen is cut away.
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    float x1 = Mathf::Clamp01(r.xMax()), y1 = Mathf::Clamp01(r.yMax());
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    Vector3 p = Quaternion::Inverse(t.rotation()) * (world - t.position());
    float halfH, halfW;
    if (orthographic_) {
        halfH = orthographicSize_;
    } else {
        halfH = (p.z != 0 ? p.z : 1e-6f) * std::tan(fieldOfView_ * kDeg2Rad / 2);
    }
    halfW = halfH * aspect();
    return {p.x / halfW * 0.5f + 0.5f, p.y / halfH * 0.5f + 0.5f, p.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform& t = transform();
    float halfH = orthographic_ ? orthographicSize_ : v.z * std::tan(fieldOfView_ * kDeg2Rad / 2);
    float halfW = halfH * aspect();
    Vector3 p{(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH, v.z};
    return t.position() + t.rotation() * p;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
    Vector3 nearPoint = ViewportToWorldPoint({v.x, v.y, near_});
    // Orthographic rays all run parallel to forward; perspective rays spread from the camera's
    // position through the point on the near plane.
    Vector3 dir = orthographic_ ? transform().rotation() * Vector3::forward() : (nearPoint - transform().position()).normalized();
    return {nearPoint, dir};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
