/*
 * Turns the shared FingerTap event into a click on one scene object. Each enabled helper receives
 * each tap, passes it through the switches and UI checks, then casts a ray and calls its callback
 * only if its own transform was hit.
 */
#include "core/RaycastHelper.h"

#include "core/IGameStateSwitches.h"
#include "core/IScreenLayers.h"
#include "core/Listen.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/UIUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

// FingerTap is static and outlives the components, so a reset must drop its listeners.
ISLAND_PROCESS_STATE("RaycastHelper.FingerTap", [] { game::RaycastHelper::FingerTap.Clear(); });

// Kept for comparison with the transform that the ray hits.
void RaycastHelper::Awake() { _transform = &gameObject().transform(); }

void RaycastHelper::OnEnable() { Listen(FingerTap, {this, &RaycastHelper::OnFingerTap}, WhileEnabled()); }

// Without a UI camera or a hit the answer is false, so the tap is not blocked.
bool RaycastHelper::IsRasyCastOnUI(engine::Vector2 screenPosition) const {
    const engine::Camera* camera = Services::Get<IScreenLayers>().UiCamera();
    if (!camera) return false;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0}), hit)) return false;
    const engine::GameObject* go = hit.gameObject();
    return go && go->layer() == UIUtils::UILayer;
}

bool RaycastHelper::IsRasyCastOnUIAll() const {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    return !engine::ui::RaycastAll({pointer.x, pointer.y}).empty();
}

void RaycastHelper::OnFingerTap(engine::Vector2 screenPosition) {
    if (!Services::Get<IGameStateSwitches>().InputEnabled()) return;
    if (!_onClick) return;
    if (!Services::Get<IGameStateSwitches>().ContentEnabled() && _layer != RaycastLayout::Popup) return;
    if (_blockByUI && IsRasyCastOnUI(screenPosition)) return;
    // This check uses the current pointer position, not the tap's.
    if (_blockByAll && IsRasyCastOnUIAll()) return;
    const engine::Camera* camera = Services::Get<IScreenLayers>().GameCamera();
    if (!camera) return;
    // Cleared first, so a miss does not leave an earlier tap's hit in objHit().
    _objHit = {};
    if (!engine::Physics::Raycast(camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0}), _objHit,
                                  MaxDistance))
        return;
    if (_objHit.transform() == _transform) _onClick();
}

}  // namespace game
