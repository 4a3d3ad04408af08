#pragma once
// Touch gestures over the first pointer, as a touch-gesture library gives them: finger
// down and up, one-finger drag with its movement in screen pixels, and a swipe (a quick
// stroke, reported with its direction and screen delta when the finger lifts). The
// events are global; `GestureRecognizer` (a component, one per game) samples `Input`
// in its Update and raises them. Engine thread only.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

enum class SwipeDirection : std::uint8_t { None, Left, Right, Up, Down };

struct Finger {
    Vector2 screenPosition;       // now
    Vector2 startScreenPosition;  // where it went down
    float age = 0;                // seconds since it went down
    // A swipe's stroke (screen delta and its dominant direction; screen y grows upwards).
    Vector2 swipeScreenDelta;
    SwipeDirection swipeDirection = SwipeDirection::None;
};

class Gestures {
public:
    // Movement (pixels) before a held finger counts as dragging.
    static constexpr float DragThreshold = 10;
    // A stroke of at least this length (pixels) within SwipeMaxAge seconds is a swipe.
    static constexpr float SwipeMinDistance = 50;
    static constexpr float SwipeMaxAge = 0.5f;

    static inline Event<const Finger&> OnFingerDown;
    static inline Event<const Finger&> OnFingerUp;
    static inline Event<const Finger&> OnFingerSwipe;
    static inline Event<Vector2> OnFingerSoloDrag;  // this frame's movement, in pixels

    static int FingerCount() { return s_down ? 1 : 0; }
    // The centre of the fingers on screen, and the first finger's position (the last
    // known one when none is down).
    static Vector2 FingerCentre() { return s_finger.screenPosition; }
    static Vector2 FirstFingerScreenPosition() { return s_finger.screenPosition; }

    // One sample of the pointer: the recognizer's step.
    static void Sample(bool down, Vector2 position, float deltaTime);
    static SwipeDirection DirectionOf(Vector2 delta);
    // No finger, no listeners (tests).
    static void Reset();

private:
    static inline bool s_down = false;
    static inline bool s_dragging = false;
    static inline Finger s_finger;
    static inline Vector2 s_lastPosition;
};

// Samples the first pointer once per frame and raises the gesture events.
class GestureRecognizer : public Component {
public:
    // The one recognizer, on an object kept across scene loads; made when missing.
    static GestureRecognizer* Ensure();
    void Update() override;
};

}  // namespace engine
