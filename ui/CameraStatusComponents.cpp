/*
 * Reacts to camera status events by moving a canvas or by switching an object or its particles,
 * and passes the end of an animation on as an event. How long each listener lives matters: the
 * canvas one is bound to the enabled time, the visibility one is registered once in Awake.
 */
#include "ui/CameraStatusComponents.h"

#include <algorithm>

#include "state/Global.h"
#include "state/INavigation.h"
#include "core/Services.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/GameObject.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Canvas.h"

namespace game {

void AdjustPlaneDistance::Awake() { _canvas = gameObject().GetComponent<engine::ui::Canvas>(); }

void AdjustPlaneDistance::OnEnable() {
    EventCenter::AddListener(EventNames::CameraStatus, {this, &AdjustPlaneDistance::OnCameraStatus}, WhileEnabled());
}

void AdjustPlaneDistance::OnCameraStatus(const CameraStatus& status) {
    if (!_canvas) return;
    if (status == CameraStatus::AttackPrepare || status == CameraStatus::StealPrepare) {
        SetPlane(farPlane);
    } else if (Services::Get<INavigation>().IsOnWheelPage() && _canvas->planeDistance() == farPlane) {
        SetPlane(nearPlane);
    }
}

void AdjustPlaneDistance::SetPlane(float distance) {
    // The canvas's own distance must be recorded before it is overwritten. With a canvas at 10,
    // the first attack stores 10 and sets 3.8, and the wheel page later restores 10.
    if (nearPlane == -1) {
        nearPlane = _canvas->planeDistance();
        // Returning to the near plane before any was known keeps the canvas's own.
        if (distance == -1) distance = nearPlane;
    }
    _canvas->set_planeDistance(distance);
}

void EnableByCameraStatus::Awake() {
    // Tied to the component rather than to its enabled time: Switch may deactivate the object, and
    // it must still hear the status that shows it again.
    EventCenter::AddListener(EventNames::CameraStatus, {this, &EnableByCameraStatus::OnCameraStatus}, this);
}

void EnableByCameraStatus::OnCameraStatus(const CameraStatus& status) {
    // With an empty list every status switches it off.
    Switch(std::find(_visibleStatusList.begin(), _visibleStatusList.end(), status) != _visibleStatusList.end());
}

void EnableByCameraStatus::Switch(bool on) {
    if (_chargedType == ChargedType::GameObject) {
        gameObject().SetActive(on);
        return;
    }
    // The flag remembers that the search was made, so an object without particles is not searched
    // again at each status.
    if (!_particleSearched) {
        _particleSearched = true;
        _particleSystem = gameObject().GetComponent<engine::anim::ParticleSystem>();
    }
    // Particles already out live on; only new emission stops.
    if (_particleSystem) _particleSystem->emission().enabled = on;
}

void ShieldRotate::RotateFinished() { EventCenter::Invoke(EventNames::ShieldGainRotateFinish); }

bool ShieldRotate::OnMessage(std::string_view method, std::string_view) {
    // False leaves messages with other names unhandled.
    if (method != "RotateFinished") return false;
    RotateFinished();
    return true;
}

}  // namespace game
