/*
 * Turns one-finger gestures into bounded movement of a container, in two stages. The gesture
 * handlers record where the drag began and the latest wanted position, and DoOnUpdate applies it
 * once per frame. While the drag lasts the container is placed straight under the finger; if the
 * finger has gone up by then, the recorded position is reached by a short tween. Initialize must
 * come first, as it supplies the container, the size used for the bounds and the ratio from screen
 * to container units.
 */
#include "screens/map/UIMapAerialViewTouch.h"

#include "assets/AudioPlayer.h"
#include "core/Listen.h"
#include "engine/Camera.h"
#include "engine/Gestures.h"
#include "engine/Screen.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "state/Global.h"

namespace game::map {

namespace {

using engine::Vector2;
using engine::Vector3;

// The lower bound is tested first, so the result is defined even if the bounds cross: with lower
// 100 and upper -100, 50 gives 100 and 150 gives -100.
float Clamp(float v, float lower, float upper) {
    if (v < lower) return lower;
    if (v > upper) return upper;
    return v;
}

}  // namespace

void UIMapAerialViewTouch::Initialize(engine::ui::RectTransform* operateTarget, Vector2 targetSize) {
    _operateTarget = operateTarget;
    _targetSize = targetSize;
    // The ratio is measured only here, so a change of screen size or of the parent's scale needs
    // another Initialize.
    SetupTargetToScreenRatio();
    _gestures.Clear();
    AddGestureListener();
}

void UIMapAerialViewTouch::SetupTargetToScreenRatio() {
    _targetToScreenRatio = {1, 1};
    if (!_operateTarget) return;
    engine::Camera* camera = Global::UiCamera();
    const float n = ScreenTestLength;
    // Two screen points 100 pixels apart are carried into the parent's space, and their difference
    // gives units per pixel: if they land 250 units apart, the ratio is 2.5. Subtracting cancels
    // any offset of the origin.
    Vector3 a{0, 0, 0}, b{n, n, 0};
    if (camera) {
        a = camera->ScreenToWorldPoint(a);
        b = camera->ScreenToWorldPoint(b);
    }
    if (engine::Transform* parent = _operateTarget->parent()) {
        a = parent->InverseTransformPoint(a);
        b = parent->InverseTransformPoint(b);
    }
    _targetToScreenRatio = {(b.x - a.x) / n, (b.y - a.y) / n};
}

Vector2 UIMapAerialViewTouch::ClampPos(Vector2 target, Vector2 c) const {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const Vector2 r = _targetToScreenRatio;
    const Vector2 s = _targetSize;
    // The limits keep the container's edges from coming inside the screen's, assuming it is
    // centred at 0. With ratio 1, screen width 1000, scale 1 and target width 3000, x may run from
    // -1000 to 1000.
    const float x = Clamp(target.x, r.x * w / 2 - c.x * s.x / 2, -r.x * w / 2 + c.x * s.x / 2);
    const float y = Clamp(target.y, r.y * h / 2 - c.y * s.y / 2, -r.y * h / 2 + c.y * s.y / 2);
    return {x, y};
}

Vector2 UIMapAerialViewTouch::Scale2() const {
    const Vector3 s = _operateTarget ? _operateTarget->localScale() : Vector3{1, 1, 1};
    return {s.x, s.y};
}

void UIMapAerialViewTouch::OnFingerDown(const engine::Finger&) {
    if (!_touchEnable) return;
    AudioPlayer::Play(PressSound);
}

void UIMapAerialViewTouch::OnFingerSoloDrag(Vector2 delta) {
    if (!_touchEnable || !_operateTarget) return;
    // A glide still running from an earlier release would pull against the finger, so it is
    // stopped before the start position is read.
    engine::anim::Tweens::Kill(static_cast<const engine::Transform*>(_operateTarget.get()));
    // The first event of a drag only records the starting point and moves nothing; later events
    // are measured from it.
    if (!_soloDragSetted) {
        _soloDragSetted = true;
        _vecSoloDragAnchorPos = _operateTarget->anchoredPosition();
        _vecSoloDragScreenPos = engine::Gestures::FingerCentre();
        _vecSoloDragSourceScale = Scale2();
        _vecSoloDragAccValue = delta;
        OnTouchStateChanged.Invoke(true);
        return;
    }
    _vecSoloDragAccValue += delta;
    _currentTargetScale = {_vecSoloDragSourceScale.x, _vecSoloDragSourceScale.y, 1};
    // The sum is taken from the drag's start, not from the last clamped place: starting at 0 with
    // ratio 2, 30 accumulated pixels give 60. A finger that overshot the bounds must come back by
    // as much before the target moves again.
    const Vector2 moved{_vecSoloDragAnchorPos.x + _vecSoloDragAccValue.x * _targetToScreenRatio.x,
                        _vecSoloDragAnchorPos.y + _vecSoloDragAccValue.y * _targetToScreenRatio.y};
    _currentAnchoredPosition = ClampPos(moved, Scale2());
    _targetSetted = true;
}

void UIMapAerialViewTouch::OnFingerUp(const engine::Finger&) {
    if (!_touchEnable) return;
    // A target recorded since the last frame is left pending, and clearing this flag makes the
    // next DoOnUpdate glide to it. The event fires for a mere tap too.
    _soloDragSetted = false;
    OnTouchStateChanged.Invoke(false);
}

void UIMapAerialViewTouch::OnFingerSwipe(const engine::Finger& finger) {
    if (!_touchEnable) return;
    AudioPlayer::Play(ReleaseSound);
    // Every direction other than Down is reported as false.
    OnSwipeComplete.Invoke(finger.swipeDirection == engine::SwipeDirection::Down);
}

void UIMapAerialViewTouch::DoOnUpdate() {
    if (!_targetSetted || !_operateTarget) return;
    // Each recorded target is applied once; a frame without a new drag event leaves the container
    // and its tweens alone.
    _targetSetted = false;
    engine::ui::RectTransform* target = _operateTarget.get();
    // All tweens here share the base Transform pointer as their key, so one Kill stops both scale
    // and position, here and in OnFingerSoloDrag.
    const engine::Transform* key = target;
    engine::anim::Tweens::Kill(key);
    engine::anim::TweenScale(*target, _currentTargetScale, TweenDuration).SetTarget(key);
    if (!_soloDragSetted) {
        const Vector2 to{_currentAnchoredPosition.x, _currentAnchoredPosition.y};
        engine::Ref<engine::ui::RectTransform> ref(target);
        const Vector2 from = target->anchoredPosition();
        engine::anim::Tweens::Value<Vector2>(from, to, TweenDuration, [ref](Vector2 v) {
            if (ref) ref->set_anchoredPosition(v);
        }).SetTarget(key);
        return;
    }
    if (engine::Gestures::FingerCount() < 1) return;
    const Vector2 finger = engine::Gestures::FirstFingerScreenPosition();
    // Uses the finger's present position instead of the summed deltas: from anchor 40, a finger
    // gone from 500 to 530 at ratio 2 gives 100.
    const Vector2 moved{_vecSoloDragAnchorPos.x + (finger.x - _vecSoloDragScreenPos.x) * _targetToScreenRatio.x,
                        _vecSoloDragAnchorPos.y + (finger.y - _vecSoloDragScreenPos.y) * _targetToScreenRatio.y};
    target->set_anchoredPosition(ClampPos(moved, Scale2()));
}

void UIMapAerialViewTouch::AddGestureListener() {
    using engine::Gestures;
    Listen(Gestures::OnFingerSoloDrag, {this, &UIMapAerialViewTouch::OnFingerSoloDrag}, _gestures);
    Listen(Gestures::OnFingerUp, {this, &UIMapAerialViewTouch::OnFingerUp}, _gestures);
    Listen(Gestures::OnFingerSwipe, {this, &UIMapAerialViewTouch::OnFingerSwipe}, _gestures);
    Listen(Gestures::OnFingerDown, {this, &UIMapAerialViewTouch::OnFingerDown}, _gestures);
}

}  // namespace game::map
