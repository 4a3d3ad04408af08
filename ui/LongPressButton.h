#pragma once
// A canvas button that also reports the finger going down and up, the seconds held
// each frame, and a long press once a press lasts longer than `DurationThreshold`.
// The ordinary click still fires on release, long press or not.

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace game {

class LongPressButton : public engine::ui::Button {
public:
    // Seconds a press must last to count as a long press.
    float DurationThreshold = 1.0f;
    engine::Event<> OnLongPress;
    engine::Event<> OnFingerDown;
    // On release, and when the pointer leaves the button (then again on release).
    engine::Event<> OnFingerUp;
    // Each frame while held and the threshold not yet passed: the seconds held.
    engine::Event<float> OnPressing;

    LongPressButton() = default;
    // Listeners belong to the original; a copy starts with none.
    LongPressButton(const LongPressButton& o) : engine::ui::Button(o), DurationThreshold(o.DurationThreshold) {}

    bool IsPointerDown() const { return _isPointerDown; }
    // The last release happened while the pointer was still on the button.
    bool CanTriggerClick() const { return _canTriggerClick; }

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;
    void Update() override;

private:
    bool _isPointerDown = false;
    bool _canTriggerClick = false;
    bool _longPressTriggered = false;
    float _timePressStarted = 0;
};

}  // namespace game
