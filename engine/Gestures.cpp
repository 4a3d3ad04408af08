/*
 * Turns per-frame samples of one pointer into finger-down, drag, swipe and finger-up events. The
 * recognizer's Update feeds Sample, which compares each sample with the static state left by the
 * previous one. A press resets that state, held samples may drag, and a release reports a swipe,
 * if there was one, before finger-up.
 */
#include "engine/Gestures.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace engine {

SwipeDirection Gestures::DirectionOf(Vector2 delta) {
    if (delta.x == 0 && delta.y == 0) return SwipeDirection::None;
    // The comparison is strict, so a tie counts as vertical: (30, 30) gives Up.
    if (std::fabs(delta.x) > std::fabs(delta.y)) return delta.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    return delta.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
}

void Gestures::Sample(bool down, Vector2 position, float deltaTime) {
    if (down && !s_down) {
        s_down = true;
        s_dragging = false;
        s_finger = Finger{};
        s_finger.screenPosition = s_finger.startScreenPosition = s_lastPosition = position;
        OnFingerDown.Invoke(s_finger);
        return;
    }
    if (!s_down) return;
    s_finger.age += deltaTime;
    s_finger.screenPosition = position;
    if (down) {
        if (!s_dragging && Vector2::Distance(position, s_finger.startScreenPosition) >= DragThreshold) {
            s_dragging = true;
            // The first drag carries the whole movement since the finger went down.
            s_lastPosition = s_finger.startScreenPosition;
        }
        // With a press at x = 100, a sample at 106 is under the threshold and raises nothing; one
        // at 112 then raises a drag of 12, and 115 a drag of 3.
        if (s_dragging && (position.x != s_lastPosition.x || position.y != s_lastPosition.y)) {
            const Vector2 delta = position - s_lastPosition;
            s_lastPosition = position;
            OnFingerSoloDrag.Invoke(delta);
        }
        return;
    }
    // Cleared before the events, so their listeners already see a FingerCount of 0.
    s_down = false;
    s_dragging = false;
    const Vector2 stroke = position - s_finger.startScreenPosition;
    if (stroke.magnitude() >= SwipeMinDistance && s_finger.age <= SwipeMaxAge) {
        s_finger.swipeScreenDelta = stroke;
        s_finger.swipeDirection = DirectionOf(stroke);
        OnFingerSwipe.Invoke(s_finger);
    }
    OnFingerUp.Invoke(s_finger);
}

void Gestures::Reset() {
    s_down = s_dragging = false;
    s_finger = Finger{};
    s_lastPosition = {};
    OnFingerDown.Clear();
    OnFingerUp.Clear();
    OnFingerSwipe.Clear();
    OnFingerSoloDrag.Clear();
}

GestureRecognizer* GestureRecognizer::Ensure() {
    static Ref<GestureRecognizer> s_recognizer;
    if (!s_recognizer) {
        GameObject* go = GameObject::Create("GestureRecognizer");
        DontDestroyOnLoad(go);
        s_recognizer = go->AddComponent<GestureRecognizer>();
    }
    return s_recognizer.get();
}

void GestureRecognizer::Update() {
    const bool down = Input::GetMouseButton(0);
    const Vector3 at = Input::mousePosition();
    // A press and release within one frame still counts as down, then up.
    if (Input::GetMouseButtonDown(0) && !down) Gestures::Sample(true, {at.x, at.y}, 0);
    // After a press and release within one frame, this second sample lifts the finger. The first
    // passed zero time, so the frame is counted once.
    Gestures::Sample(down, {at.x, at.y}, Time::deltaTime());
}

}  // namespace engine
