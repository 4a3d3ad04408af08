/*
 * Turns pointer events into a press state that Update times: a press wakes the component, each
 * frame reports the seconds held, and passing the threshold fires the long press once, after which
 * the component sleeps until woken.
 */
#include "ui/LongPressButton.h"

#include "engine/Sleep.h"
#include "engine/Time.h"

namespace game {

void LongPressButton::OnPointerDown(engine::ui::PointerEventData& e) {
    Button::OnPointerDown(e);
    _timePressStarted = engine::Time::time();
    _isPointerDown = true;
    _canTriggerClick = false;
    _longPressTriggered = false;
    engine::Wake(*this);
    OnFingerDown.Invoke();
}

void LongPressButton::OnPointerUp(engine::ui::PointerEventData& e) {
    Button::OnPointerUp(e);
    // Sliding off has already cleared _isPointerDown, so a later release leaves this false; the
    // flag must be read before the next line resets it.
    _canTriggerClick = _isPointerDown;
    _isPointerDown = false;
    OnFingerUp.Invoke();
}

void LongPressButton::OnPointerExit(engine::ui::PointerEventData& e) {
    Button::OnPointerExit(e);
    if (!_isPointerDown) return;  // only a press that slides off ends here
    _isPointerDown = false;
    _canTriggerClick = false;
    OnFingerUp.Invoke();
}

void LongPressButton::Update() {
    if (!_isPointerDown || _longPressTriggered) {
        engine::SleepUntilWoken(*this);  // until the next press
        return;
    }
    const float held = engine::Time::time() - _timePressStarted;
    if (held > DurationThreshold) {
        _longPressTriggered = true;
        OnLongPress.Invoke();
    } else {
        OnPressing.Invoke(held);
    }
}

}  // namespace game
