/*
 * Links the game states so that a change of one reaches those that depend on it. While the
 * component is enabled, each handler copies its source's combined value into the `GameState`
 * channel of its targets, and since those writes raise their own events at once, a flip runs down
 * the chain before the first write returns. Camera status and game start come through the event
 * center and write other channels, so they cannot undo what a cascade holds.
 */
#include "state/GameStateMgr.h"

#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/KeepStateOnEnable.h"
#include "state/TouchGesture.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Listen.h"
#include "engine/GameObject.h"

namespace game {

void GameStateMgr::OnAwake() { gameObject().AddComponent<GameStateUtils>(); }

void GameStateMgr::OnEnable() {
    Listen(_contentEnabled.OnValueChanged, {this, &GameStateMgr::OnContentEnabledChanged}, WhileEnabled());
    Listen(_underPopupEnabled.OnValueChanged, {this, &GameStateMgr::OnUnderPopupEnabledChanged}, WhileEnabled());
    Listen(_inputEnabled.OnValueChanged, {this, &GameStateMgr::OnInputEnabledChanged}, WhileEnabled());
    Listen(_loadingActive.OnValueChanged, {this, &GameStateMgr::OnLoadingActiveChanged}, WhileEnabled());
    Listen(_uiMainVisible.OnValueChanged, {this, &GameStateMgr::OnUIMainVisibleChanged}, WhileEnabled());
    EventCenter::AddListener(EventNames::CameraStatus, {this, &GameStateMgr::OnCameraStatus}, WhileEnabled());
    EventCenter::AddListener(EventNames::GameStart, {this, &GameStateMgr::OnGameStart}, WhileEnabled());
    // A source that flipped while the manager was off is followed now, top of the
    // chain first; at the first enable every state is at its default and nothing moves.
    OnLoadingActiveChanged(_loadingActive);
    // The call above may already have brought this about through the change event, but input can
    // also have flipped through another channel. Repeating is harmless, as a write that changes no
    // bit does nothing.
    OnInputEnabledChanged(_inputEnabled);
    OnUnderPopupEnabledChanged(_underPopupEnabled);
    OnContentEnabledChanged(_contentEnabled);
    OnUIMainVisibleChanged(_uiMainVisible);
}

// The content and the main display stay off through login and loading.
void GameStateMgr::Start() {
    // OnGameStart sets the same `Game` channel back to true; until then no other channel can turn
    // these two on.
    _contentEnabled.SetValue(false, GameStateChannel::Game);
    _uiMainVisible.SetValue(false, GameStateChannel::Game);
}

void GameStateMgr::OnDestroyed() { KeepStateOnEnable::ClearDict(); }

void GameStateMgr::OnContentEnabledChanged(bool value) {
    _cameraSwipEnabled.SetValue(value, GameStateChannel::GameState);
}

void GameStateMgr::OnUnderPopupEnabledChanged(bool value) {
    _contentEnabled.SetValue(value, GameStateChannel::GameState);
    _wheelButonEnabled.SetValue(value, GameStateChannel::GameState);
    _buildButtonEnabled.SetValue(value, GameStateChannel::GameState);
}

void GameStateMgr::OnInputEnabledChanged(bool value) {
    _underPopupEnabled.SetValue(value, GameStateChannel::GameState);
    _physicalBtnBackEnabled.SetValue(value, GameStateChannel::GameState);
    // The gesture component is no game state, so it is switched directly, by the combined input
    // value.
    if (TouchGesture* touch = Global::Touch()) touch->set_enabled(value);
}

// Inverted, because loading defaults to false and input to true. The end of loading gives back
// this channel only, so input stays off while another channel holds it false.
void GameStateMgr::OnLoadingActiveChanged(bool value) { _inputEnabled.SetValue(!value, GameStateChannel::GameState); }

void GameStateMgr::OnUIMainVisibleChanged(bool value) {
    _uiIslandVisible.SetValue(value, GameStateChannel::GameState);
    _buildButtonVisible.SetValue(value, GameStateChannel::GameState);
}

// All three are rewritten on each status, so leaving one withdraws what it allowed: Wheel writes
// true, false, false; Build writes false, true, true; the others write false three times. Even in
// Build, the island display stays hidden while the main display is off.
void GameStateMgr::OnCameraStatus(const CameraStatus& status) {
    _wheelButonEnabled.SetValue(status == CameraStatus::Wheel, GameStateChannel::CameraStatus);
    _buildButtonVisible.SetValue(status == CameraStatus::Build, GameStateChannel::CameraStatus);
    _uiIslandVisible.SetValue(status == CameraStatus::Build, GameStateChannel::CameraStatus);
}

void GameStateMgr::OnGameStart() {
    _contentEnabled.SetValue(true, GameStateChannel::Game);
    _uiMainVisible.SetValue(true, GameStateChannel::Game);
}

}  // namespace game
