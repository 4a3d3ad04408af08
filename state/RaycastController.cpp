/*
 * Routes interface pointer events to scene buttons: each handler asks PointedButton for the target
 * and forwards the event only if there is one. No target is remembered between events.
 */
#include "state/RaycastController.h"

#include "state/Button3D.h"
#include "state/Global.h"
#include "state/ISlot.h"
#include "core/Services.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace game {

// Null also when the ray hits nothing within MaxDistance or hits an object that has no Button3D,
// so callers must check. Only the hit the raycast reports is examined; a button behind another
// collider is not searched for.
Button3D* RaycastController::PointedButton(engine::Vector2 screenPosition) {
    if (Services::Get<ISlot>().IsPlaying()) return nullptr;
    GameCamera* rig = Global::Camera();
    engine::Camera* camera = rig ? rig->CameraComponent() : nullptr;
    if (!camera || !camera->isActiveAndEnabled()) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, MaxDistance)) return nullptr;
    return hit.gameObject()->GetComponent<Button3D>();
}

void RaycastController::OnPointerDown(engine::ui::PointerEventData& e) {
    if (Button3D* button = PointedButton(e.position)) button->HandlePointerDown();
}

void RaycastController::OnPointerUp(engine::ui::PointerEventData& e) {
    if (Button3D* button = PointedButton(e.position)) button->HandlePointerUp();
}

void RaycastController::OnPointerClick(engine::ui::PointerEventData& e) {
    if (Button3D* button = PointedButton(e.position)) button->HandleClick();
}

void RaycastController::OnPopulateMesh(engine::ui::VertexHelper& vh) { vh.Clear(); }

}  // namespace game
