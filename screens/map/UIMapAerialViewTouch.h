#pragma once
// The world map's finger: a one-finger drag moves the chart container with the finger
// inside bounds, a release lets the last target glide in, and a swipe is reported to
// the map window (which switches theme band). It never zooms: the only scale it applies
// is the container's own when the drag began. A plain object owned by the map window,
// which hands it the container and calls DoOnUpdate once per frame.

#include "core/SubOwner.h"
#include "engine/EngineFwd.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game::map {

class UIMapAerialViewTouch {
public:
    static constexpr int ScreenTestLength = 100;
    static constexpr float TweenDuration = 0.15f;
    static constexpr const char* PressSound = "MapSwipe_press.mp3";
    static constexpr const char* ReleaseSound = "MapSwipe_release.mp3";

    UIMapAerialViewTouch() = default;
    UIMapAerialViewTouch(const UIMapAerialViewTouch&) = delete;
    UIMapAerialViewTouch& operator=(const UIMapAerialViewTouch&) = delete;

    // Repeated calls leave one subscription to each gesture.
    void Initialize(engine::ui::RectTransform* operateTarget, engine::Vector2 targetSize);
    bool TouchEnable() const { return _touchEnable; }
    void set_TouchEnable(bool on) { _touchEnable = on; }
    bool IsTouching() const { return _soloDragSetted; }
    void DoOnUpdate();
    void Destroy() { _gestures.Clear(); }

    engine::Event<bool> OnTouchStateChanged;  // a drag began (true), a finger went up (false)
    engine::Event<bool> OnSwipeComplete;      // true when the swipe went downwards

    engine::Vector2 ClampPos(engine::Vector2 anchoredPositionTarget, engine::Vector2 targetScale) const;
    engine::Vector2 targetToScreenRatio() const { return _targetToScreenRatio; }

    void OnFingerDown(const engine::Finger& finger);
    void OnFingerUp(const engine::Finger& finger);
    void OnFingerSwipe(const engine::Finger& finger);
    void OnFingerSoloDrag(engine::Vector2 soloDragDelta);

private:
    void SetupTargetToScreenRatio();
    void AddGestureListener();
    engine::Vector2 Scale2() const;

    engine::Ref<engine::ui::RectTransform> _operateTarget;
    engine::Vector2 _targetSize;
    engine::Vector2 _targetToScreenRatio;
    bool _soloDragSetted = false;
    engine::Vector2 _vecSoloDragAnchorPos;
    engine::Vector2 _vecSoloDragScreenPos;
    engine::Vector2 _vecSoloDragAccValue;
    engine::Vector2 _vecSoloDragSourceScale;
    engine::Vector3 _currentTargetScale{1, 1, 1};
    engine::Vector3 _currentAnchoredPosition;
    bool _targetSetted = false;
    bool _touchEnable = true;
    SubOwner _gestures;  // the gesture listeners; they go with the object
};

}  // namespace game::map
