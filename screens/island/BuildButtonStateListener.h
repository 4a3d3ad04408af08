#pragma once
// On the 3D build button: the button takes presses only while the game state
// `BuildButtonEnabled` is on, from its creation until it is destroyed.

#include "core/GameComponent.h"
#include "engine/Object.h"

namespace game {

class Button3D;

class BuildButtonStateListener : public GameComponent {
public:
    void Awake() override;

private:
    void OnStateChanged(bool enabled);

    engine::Ref<Button3D> _buttonSelf;
};

}  // namespace game
