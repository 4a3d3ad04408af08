/*
 * Turns pointer down, up and click calls into an animator trigger followed by an event; only a
 * click also plays the sound.
 */
#include "state/Button3D.h"

#include "state/IClickSound.h"
#include "core/Services.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

namespace game {

void Button3D::Awake() { _animator = gameObject().GetComponent<engine::anim::Animator>(); }

void Button3D::Trigger(const char* name) {
    // Without an animator, or without that parameter on it, the animation is skipped and the
    // caller still raises its event.
    if (_animator && _animator->HasParameter(name)) _animator->SetTrigger(name);
}

void Button3D::HandlePointerDown() {
    if (!Enabled) return;
    Trigger(POINTER_DOWN);
    _onPointerDown.Invoke();
}

void Button3D::HandlePointerUp() {
    if (!Enabled) return;
    Trigger(POINTER_UP);
    _onPointerUp.Invoke();
}

void Button3D::HandleClick() {
    if (!Enabled) return;
    Trigger(Anim_Click);
    _onClick.Invoke();
    Services::Get<IClickSound>().PlayClickSound();
}

}  // namespace game
