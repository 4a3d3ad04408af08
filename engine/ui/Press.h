#pragma once
// A player's press at a point of the screen, as the client's tap command makes it, and
// what it reached: for harnesses that check each control takes a tap where it shows,
// rather than a click sent to it by path (Click), which no cover can stop.

#include <optional>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Selectable;

// What a finger at a screen point lands on: the topmost object a raycast hits there.
struct PressReach {
    Ref<GameObject> hit;
    // Whether the finger lands on `target` or one of its parts, not on a cover or nothing.
    bool Reaches(const GameObject& target) const;
};

PressReach ReachAt(Vector2 screenPoint);

// Whether a player sees the control and may press it now: active and enabled,
// interactable, reachable by pointers, its rectangle has an area and its centre lies on
// the screen, inside every mask above it, under no transparent canvas group.
bool IsPressableNow(const Selectable& control);

// Where the centre of a control lies that a player would see and press, but for that
// centre lying off the screen; nothing when it is on the screen or not pressable anyway.
std::optional<Vector2> OffScreenCenter(const Selectable& control);

// The finger goes down at the point for the interface and for what reads the raw
// pointer, as the tap command puts it; PressUp lifts it there. PressDown reports what the
// finger landed on.
PressReach PressDown(Vector2 screenPoint);
void PressUp(Vector2 screenPoint);

// Counts the calls of a control's own listeners (a button's onClick, a toggle's, a
// slider's onValueChanged) while it is alive: a press ran the control's handler when the
// count grew. It listens last, so it runs once the control's own listeners have.
class PressProbe {
public:
    explicit PressProbe(Selectable& control);
    ~PressProbe();
    PressProbe(const PressProbe&) = delete;
    PressProbe& operator=(const PressProbe&) = delete;

    // Whether the control has a listener list the probe can hear.
    bool listening() const { return listening_; }
    int calls() const { return calls_; }

private:
    void OnClick() { ++calls_; }
    void OnToggle(bool) { ++calls_; }
    void OnValue(float) { ++calls_; }

    Ref<Selectable> control_;
    bool listening_ = false;
    int calls_ = 0;
};

}  // namespace engine::ui
