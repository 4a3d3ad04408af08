#include "screens/island/BuildButtonStateListener.h"

#include "engine/GameObject.h"
#include "state/Button3D.h"
#include "state/GameStateMgr.h"

namespace game {

void BuildButtonStateListener::Awake() {
    _buttonSelf = gameObject().GetComponent<Button3D>();
    GameStateMgr* states = GameStateMgr::Instance();
    if (!states) return;
    OnStateChanged(states->BuildButtonEnabled().Value());
    states->BuildButtonEnabled().OnValueChanged +=
        GameState::ChangedEvent::Listener(this, &BuildButtonStateListener::OnStateChanged);
    _following = true;
}

void BuildButtonStateListener::OnDestroy() {
    GameStateMgr* states = GameStateMgr::Instance();
    if (!_following || !states) return;
    _following = false;
    states->BuildButtonEnabled().OnValueChanged -=
        GameState::ChangedEvent::Listener(this, &BuildButtonStateListener::OnStateChanged);
}

void BuildButtonStateListener::OnStateChanged(bool enabled) {
    if (_buttonSelf) _buttonSelf->Enabled = enabled;
}

}  // namespace game
