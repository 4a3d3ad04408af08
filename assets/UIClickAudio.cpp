/*
 * Plays a button's sounds and keeps its animator running just while a press needs it.
 * OnPointerDown enables the animator and sets _isPointerDown; Update switches the animator off
 * once the pointer is up and the state is "Normal" again. The same flag keeps enter and exit
 * silent outside a press.
 */
#include "assets/UIClickAudio.h"

#include "assets/AudioPlayer.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

void UIClickAudio::Awake() {
    _transform = &transform();
    _button = gameObject().GetComponent<engine::ui::Button>();
    _animator = gameObject().GetComponentInChildren<engine::anim::Animator>(true);
    _originalScale = _transform->localScale();
}

void UIClickAudio::Update() {
    if (!_animator) return;
    // A failed test drops the reference for good, and EnableAnimator then does nothing. The name
    // is read while the animator is enabled and then cached, so it stays valid after Update
    // disables the animator.
    if (AnimatorName() != "Button" || &_animator->gameObject() != &gameObject()) {
        _animator = nullptr;
        return;
    }
    if (!_isPointerDown && _animator->enabled() && _animator->GetCurrentAnimatorStateInfo(0).IsName("Normal")) {
        _animator->set_enabled(false);
        // Puts back the scale read in Awake, whatever the animation last wrote.
        _transform->set_localScale(_originalScale);
    }
}

const std::string& UIClickAudio::AnimatorName() {
    if (_animatorName.empty() && _animator && _animator->enabled()) {
        if (const auto& controller = _animator->runtimeAnimatorController())
            _animatorName = controller->name();
        else
            KTDebug::LogError(LogTag, "runtimeAnimatorController is Null : " + gameObject().name());
    }
    return _animatorName;
}

void UIClickAudio::EnableAnimator() {
    // A button that cannot be used gets no animation, though OnPointerDown still plays the sound
    // and raises the event.
    if (!_animator || !_button || !_button->enabled() || !_button->IsInteractable()) return;
    _animator->set_enabled(true);
    _animator->ResetTrigger("Highlighted");
    _animator->SetTrigger("Pressed");
}

void UIClickAudio::PlayAudio(const std::string& name) { AudioPlayer::Play(name); }

void UIClickAudio::OnPointerDown(engine::ui::PointerEventData&) {
    EnableAnimator();
    _isPointerDown = true;
    if (_playAudio) PlayAudio("UIClick.mp3");
    EventCenter::Invoke(EventNames::OnButtonClick);
}

void UIClickAudio::OnPointerUp(engine::ui::PointerEventData&) { _isPointerDown = false; }

void UIClickAudio::OnPointerEnter(engine::ui::PointerEventData&) {
    if (_isPointerDown && _playAudio) PlayAudio("UIClick.mp3");
}

void UIClickAudio::OnPointerExit(engine::ui::PointerEventData&) {
    if (_isPointerDown && _playAudio) PlayAudio("UIClickOn.mp3");
}

}  // namespace game
