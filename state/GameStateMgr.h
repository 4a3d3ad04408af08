#pragma once
// Owner of the twelve game states that gate input, the main display and several
// buttons. Some states follow others: turning the loading cover on disables input,
// which disables the content under popups, which disables the content and the spin and
// build buttons, and so on down the chain. Each cascade writes its target's `GameState`
// channel and runs only when its source's combined value flips.

#include "state/GameState.h"
#include "core/ComponentSingleton.h"

namespace game {

class GameStateMgr : public ComponentSingleton<GameStateMgr> {
public:
    GameState& WheelButonEnabled() { return _wheelButonEnabled; }
    GameState& BuildButtonEnabled() { return _buildButtonEnabled; }
    GameState& CameraSwipEnabled() { return _cameraSwipEnabled; }
    GameState& ContentEnabled() { return _contentEnabled; }
    GameState& UnderPopupEnabled() { return _underPopupEnabled; }
    GameState& InputEnabled() { return _inputEnabled; }
    GameState& PhysicalBtnBackEnabled() { return _physicalBtnBackEnabled; }
    GameState& LoadingActive() { return _loadingActive; }
    GameState& UIMainVisible() { return _uiMainVisible; }
    GameState& UIIslandVisible() { return _uiIslandVisible; }
    GameState& UIExtraVisible() { return _uiExtraVisible; }
    GameState& BuildButtonVisible() { return _buildButtonVisible; }

    void OnAwake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroyed() override;

private:
    void OnContentEnabledChanged(bool value);
    void OnUnderPopupEnabledChanged(bool value);
    void OnInputEnabledChanged(bool value);
    void OnLoadingActiveChanged(bool value);
    void OnUIMainVisibleChanged(bool value);
    void OnCameraStatus(const CameraStatus& status);
    void OnGameStart();

    GameState _wheelButonEnabled{true, "WheelButonEnabled"};
    GameState _buildButtonEnabled{true, "BuildButtonEnabled"};
    GameState _cameraSwipEnabled{true, "CameraSwipEnabled"};
    GameState _contentEnabled{true, "ContentEnabled"};
    GameState _underPopupEnabled{true, "UnderPopupEnabled"};
    GameState _inputEnabled{true, "InputEnabled"};
    GameState _physicalBtnBackEnabled{true, "PhysicalBtnBackEnabled"};
    GameState _loadingActive{false, "LoadingActive"};
    GameState _uiMainVisible{true, "UIMainVisible"};
    GameState _uiIslandVisible{true, "UIIslandVisible"};
    GameState _uiExtraVisible{true, "UIExtraVisible"};
    GameState _buildButtonVisible{true, "BuildButtonVisible"};
};

// A display of a state for debugging; nothing is shown in this build.
class GameStateDisplayer : public engine::Component {
public:
    void DisplayState(const GameState& /*state*/, const std::string& /*name*/) {}
};

}  // namespace game
