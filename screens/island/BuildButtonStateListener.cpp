/*
 * Copies a game state flag into the button's Enabled, on creation and again at each change.
 */
#include "screens/island/BuildButtonStateListener.h"

#include "core/Listen.h"
#include "engine/GameObject.h"
#include "state/Button3D.h"
#include "state/GameStateMgr.h"

namespace game {

void BuildButtonStateListener::Awake() {
    _buttonSelf = gameObject().GetComponent<Button3D>();
    GameStateMgr* states = GameStateMgr::Instance();
    if (!states) return;
    // Applied by hand first, so the button is right before any change is reported.
    OnStateChanged(states->BuildButtonEnabled().Value());
    Listen(states->BuildButtonEnabled().OnValueChanged, {this, &BuildButtonStateListener::OnStateChanged}, this);
}

void BuildButtonStateListener::OnStateChanged(bool enabled) {
    if (_buttonSelf) _buttonSelf->Enabled = enabled;
}

}  // namespace game
