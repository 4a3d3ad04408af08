/*
 * Presses a screen point as a finger would, and judges beforehand whether a control could take
 * such a press at its centre. IsPressableNow and OffScreenCenter share the same checks of the
 * control and differ only in whether its centre must lie on or off the screen. PressDown and
 * PressUp each tell the interface first and the raw input second. A PressProbe made before the
 * press counts the listener calls that follow.
 */
#include "engine/ui/Press.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {

const Camera* EventCameraOf(const GameObject& go) {
    Canvas* root = nullptr;
    // The walk goes on past the first canvas found, so with nested canvases the topmost one
    // supplies the camera.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root ? root->eventCamera() : nullptr;
}

// Whether the masks above `go` let the point through: a row scrolled out of its list's
// view is hidden there, whatever lies under its centre.
bool InsideMasks(const GameObject& go, Vector2 at, const Camera* cam) {
    // Starts at the parent, so a mask on the object itself is not asked. One enabled mask that
    // refuses the point is enough to hide it.
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) {
        for (const Mask* mask : t->gameObject().GetComponents<Mask>())
            if (mask->enabled() && !mask->IsRaycastLocationValid(at, cam)) return false;
        for (const RectMask2D* mask : t->gameObject().GetComponents<RectMask2D>())
            if (mask->enabled() && !mask->IsRaycastLocationValid(at, cam)) return false;
    }
    return true;
}

}  // namespace

bool PressReach::Reaches(const GameObject& target) const {
    const GameObject* at = hit.get();
    return at && at->transform().IsChildOf(target.transform());
}

PressReach ReachAt(Vector2 screenPoint) { return {ObjectAt(screenPoint)}; }

namespace {

bool OnScreen(Vector2 at) {
    // The far edges count as on the screen: at a width of 800, x = 800 passes and 801 does not.
    return at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(Screen::width()) &&
           at.y <= static_cast<float>(Screen::height());
}

// Everything a player needs to press the control but its centre on the screen.
bool PressableAnywhere(const Selectable& control) {
    const GameObject& go = control.gameObject();
    if (!control.isActiveAndEnabled() || !control.IsInteractable() || !CanReceivePointer(go)) return false;
    if (CanvasGroup::EffectiveAlpha(go) <= 0) return false;
    const auto* rect = dynamic_cast<const RectTransform*>(&go.transform());
    if (!rect) return false;
    const Rect r = rect->rect();
    if (r.width <= 0 || r.height <= 0) return false;
    return InsideMasks(go, ScreenCenterOf(go), EventCameraOf(go));
}

}  // namespace

bool IsPressableNow(const Selectable& control) {
    return PressableAnywhere(control) && OnScreen(ScreenCenterOf(control.gameObject()));
}

std::optional<Vector2> OffScreenCenter(const Selectable& control) {
    const Vector2 at = ScreenCenterOf(control.gameObject());
    if (OnScreen(at) || !PressableAnywhere(control)) return std::nullopt;
    return at;
}

PressReach PressDown(Vector2 screenPoint) {
    // Looked up before the events go out, since a handler run by the press may move, hide or cover
    // what lay under the finger.
    PressReach reach = ReachAt(screenPoint);
    PointerDown(screenPoint);
    Input::InjectPointerDown(screenPoint);
    return reach;
}

void PressUp(Vector2 screenPoint) {
    PointerUp(screenPoint);
    Input::InjectPointerUp(screenPoint);
}

PressProbe::PressProbe(Selectable& control) : control_(&control) {
    if (auto* button = dynamic_cast<Button*>(&control)) {
        button->onClick().AddListener({this, &PressProbe::OnClick});
        listening_ = true;
    } else if (auto* toggle = dynamic_cast<Toggle*>(&control)) {
        toggle->onValueChanged().AddListener({this, &PressProbe::OnToggle});
        listening_ = true;
    } else if (auto* slider = dynamic_cast<Slider*>(&control)) {
        slider->onValueChanged().AddListener({this, &PressProbe::OnValue});
        listening_ = true;
    }
}

PressProbe::~PressProbe() {
    // The control may be gone before the probe, and then there is no list left to leave.
    Selectable* control = control_.get();
    if (!control || !listening_) return;
    // Removal names the same object and method as the constructor added; a listener left behind
    // would call into a destroyed probe.
    if (auto* button = dynamic_cast<Button*>(control)) button->onClick().RemoveListener({this, &PressProbe::OnClick});
    else if (auto* toggle = dynamic_cast<Toggle*>(control))
        toggle->onValueChanged().RemoveListener({this, &PressProbe::OnToggle});
    else if (auto* slider = dynamic_cast<Slider*>(control))
        slider->onValueChanged().RemoveListener({this, &PressProbe::OnValue});
}

}  // namespace engine::ui
