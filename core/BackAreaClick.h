#pragma once
// The dark area behind a popup: tapping it acts as the phone's back key, except during
// the novice guide and the forced pet guide (IForceGuide); the back key is IBackKey's.

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"

namespace game {

class BackAreaClick : public GameComponent {
public:
    static constexpr const char* LogTag = "BackAreaClick";

    // The object's button, added when missing.
    engine::ui::Button* Btn();
    void OnClickBackArea();

    void OnEnable() override;
};

}  // namespace game
