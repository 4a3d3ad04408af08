#include "engine/Camera.h"

#include <cmath>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine {

namespace {
// The scene's enabled cameras, walked again only after its shape changed (an object made,
// moved, activated, tagged or destroyed, a component enabled or removed): components ask
// for the main camera every frame, and a walk visits every object of the scene.
struct CameraCache {
    std::uint64_t version = 0;
    std::vector<Camera*> cameras;
    Camera* main = nullptr;
};

const CameraCache& Cameras() {
    static CameraCache cache;
    if (cache.version != GameObject::hierarchyVersion()) {
        cache.cameras.clear();
        // One list a root, in the scene's order, not one an object.
        for (GameObject* root : GameObject::Roots())
            for (Camera* c : root->GetComponentsInChildren<Camera>())
                if (c->enabled()) cache.cameras.push_back(c);
        cache.main = nullptr;
        for (Camera* c : cache.cameras)
            if (c->gameObject().CompareTag("MainCamera")) {
                cache.main = c;
                break;
            }
        cache.version = GameObject::hierarchyVersion();
    }
    return cache;
}
}  // namespace

std::vector<Camera*> Camera::allCameras() { return Cameras().cameras; }

Camera* Camera::main() { return Cameras().main; }

Rect Camera::pixelRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    Rect r = rect_;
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
    Vector3 dir = orthographic_ ? transform().rotation() * Vector3::forward() : (nearPoint - transform().position()).normalized();
    return {nearPoint, dir};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
