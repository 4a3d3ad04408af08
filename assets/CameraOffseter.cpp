/*
 * Fits cameras to the navigation scroll and to the screen's shape. For a scrolling camera, the
 * start of the game measures the canvas, derives the turn and the band limits, and subscribes to
 * the scroll progress; each progress value then becomes a signed distance in pages, from which
 * viewport, turn and rendering follow. Camera status changes switch rendering too, but the
 * distance has the last word. The remaining components work alone, once at start or every frame.
 */
#include "assets/CameraOffseter.h"

#include "state/INavigation.h"
#include "core/Services.h"

#include <cmath>

#include "state/GameCamera.h"
#include "state/Global.h"
#include "core/Config.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Listen.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {

void CameraOffseter::Awake() {
    _trans = &transform();
    _cam = gameObject().GetComponent<engine::Camera>();
    // An empty viewport keeps the camera from drawing until the first placement gives it a real
    // one.
    if (_cam) _cam->set_rect({0, 0, 0, 0});
    EventCenter::AddListener(EventNames::CameraStatus, {this, &CameraOffseter::OnCameraStatus}, this);
    EventCenter::AddOneShot(EventNames::GameStart, {this, &CameraOffseter::OnGameStart}, this);
    EventCenter::AddOneShot(EventNames::Logout, {this, &CameraOffseter::OnLogout}, this);
}

void CameraOffseter::Setup(float width, float height) {
    _rect = {0, 0, 1, 1};
    const float fov = _cam ? _cam->fieldOfView() : 60.0f;
    // Degrees per canvas unit of height, times half the padded width. With a 60 degree view,
    // height 1200 and width 690: 60 / 1200 * 750 * 0.5 = 18.75 degrees at a full page's distance.
    _rotateMax = height > 0 ? fov / height * (width + 60) * 0.5f : 0;
    // The part of a page's travel in which the viewport narrows, centred between two still
    // margins. Width 570 gives 570 / 600 = 0.95, so the band runs from 0.025 to 0.975.
    _distanceValid = width / (width + 30);
    _distanceValidMin = (1 - _distanceValid) / 2;
    _distanceValidMax = 1 - _distanceValidMin;
}

void CameraOffseter::OnGameStart() {
    // The content layer fills the canvas root; without one, the design resolution.
    engine::Vector2 size = Config::ReferenceResolution;
    if (engine::GameObject* canvas = engine::GameObject::Find("GameCanvas"))
        if (auto* rect = canvas->GetComponent<engine::ui::RectTransform>()) size = {rect->rect().width, rect->rect().height};
    Setup(size.x, size.y);
    // The measurements come first because every placement uses them; the current progress is
    // applied by hand since the subscription only reports later changes.
    Listen(INavigation::OnProgressValueChanged, {this, &CameraOffseter::OnProgress}, _thisLogin);
    ApplyProgress(Services::Get<INavigation>().CurrentTotalProgress());
}

// Heard once; the progress subscription ends with _thisLogin at the same delivery.
void CameraOffseter::OnLogout(const pb::LoginType&) {}

void CameraOffseter::ApplyProgress(float p) {
    // A quarter of the total progress is one page: with _showPos 0.5, progress 0.625 gives 0.5,
    // half a page away.
    _distance = (p - _showPos) * 4;
    const bool on = -1 < _distance && _distance < 1;
    SetRendering(on);
    if (on) Place();
}

void CameraOffseter::ForceRefresh() {
    _distance = (Services::Get<INavigation>().CurrentTotalProgress() - _showPos) * 4;
    Place();
    SetRendering(-1 < _distance && _distance < 1);
}

void CameraOffseter::Place() {
    const float d = std::fabs(_distance);
    float x, width;
    // Inside the band the viewport narrows evenly; outside it snaps to full or empty. With the
    // 0.95 band, distance 0.5 gives b = 0.475 / 0.95 = 0.5, so x 0 and width 0.5; distance -0.5
    // gives x 0.5 and width 0.5, cutting the other side. Distance 0.02 rounds to 0 and keeps the
    // full width.
    if (_distanceValidMin < d && d <= _distanceValidMax) {
        const float b = std::copysign((d - _distanceValidMin) / _distanceValid, _distance);
        x = std::max(0.0f, -b);
        width = 1 - std::fabs(b);
    } else {
        x = std::round(-_distance);
        width = 1 - std::fabs(std::round(_distance));
    }
    _rect = {x, 0, width, 1};
    if (_cam) _cam->set_rect(_rect);
    if (_trans) _trans->set_localEulerAngles({0, _rotateMax * _distance, 0});
}

void CameraOffseter::SetRendering(bool on) {
    if (_cam) _cam->set_enabled(on);
}

void CameraOffseter::OnCameraStatus(const CameraStatus& status) {
    const bool on = GameCamera::IsAlmostPlayOrIsland(status);
    SetRendering(on);
    // A fitting status is not enough to render: this switches the camera off again when its page
    // is out of view.
    if (on) ApplyProgress(Services::Get<INavigation>().CurrentTotalProgress());
}

void CameraAdaptive::Adapt(float w, float h, float rx, float ry) {
    auto* cam = gameObject().GetComponent<engine::Camera>();
    if (!cam || w <= 0 || rx <= 0 || ry <= 0 || h / w <= ry / rx) return;
    constexpr float kDeg = 180.0f / 3.14159265358979f;
    const float half = cam->fieldOfView() / 2 / kDeg;
    // Scales the tangent of the half angle, since that is what grows in proportion to the visible
    // height. For 900 x 1800 against 900 x 1600 the factor is 1.125, and 60 degrees become about
    // 66. It starts from the camera's current angle, so a further call would widen it again.
    const float fov = 2 * std::atan((h * rx) / (w * ry) * std::tan(half)) * kDeg;
    cam->set_fieldOfView(std::min(_threshold, fov));
}

void CameraAdaptive::Start() {
    const engine::Vector2 reference = Config::ReferenceResolution;
    Adapt(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), reference.x,
          reference.y);
}

void LookAtCamera::Update() {
    engine::Camera* main = engine::Camera::main();
    if (!main) return;
    const engine::Vector3 angles = main->transform().eulerAngles();
    if (transform().eulerAngles() != angles) transform().set_eulerAngles(angles);
}

void LookAtTheTarget::Update() {
    const engine::Vector3 e = transform().eulerAngles();
    transform().set_eulerAngles({e.x, 0, e.z});
}

}  // namespace game
