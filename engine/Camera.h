#pragma once
// Cameras as stored values, with the projections between world, viewport and screen.
// A camera looks along its transform's forward (+z, left-handed); screen points are
// pixels from the bottom left and their z is the distance along the forward axis.
// Nothing is drawn.

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera&) = default;
    ~Camera() override;

    // The first enabled camera tagged "MainCamera" on an active object; else null.
    static Camera* main();
    // Enabled cameras on active objects, in scene order.
    static std::vector<Camera*> allCameras();

    // Keep the list the two above read.
    void OnEnable() override;
    void OnDisable() override;

    // Vertical, in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void set_fieldOfView(float v) { fieldOfView_ = Mathf::Clamp(v, 1e-5f, 179.0f); }
    bool orthographic() const { return orthographic_; }
    void set_orthographic(bool v) { orthographic_ = v; }
    // Half the view's height in world units.
    float orthographicSize() const { return orthographicSize_; }
    void set_orthographicSize(float v) { orthographicSize_ = v; }
    float nearClipPlane() const { return near_; }
    void set_nearClipPlane(float v) { near_ = v; }
    float farClipPlane() const { return far_; }
    void set_farClipPlane(float v) { far_ = v; }
    float depth() const { return depth_; }
    void set_depth(float v) { depth_ = v; }
    int cullingMask() const { return cullingMask_; }
    void set_cullingMask(int v) { cullingMask_ = v; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void set_clearFlags(CameraClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return backgroundColor_; }
    void set_backgroundColor(Color c) { backgroundColor_ = c; }
    // The viewport in normalised screen coordinates.
    Rect rect() const { return rect_; }
    void set_rect(Rect r) { rect_ = r; }
    // The viewport in pixels of the current screen.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point, away from the camera.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

private:
    float fieldOfView_ = 60, orthographicSize_ = 5, near_ = 0.3f, far_ = 1000, depth_ = 0;
    bool orthographic_ = false;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_ = {0.19215687f, 0.3019608f, 0.4745098f, 0};
    Rect rect_ = {0, 0, 1, 1};
};

}  // namespace engine
