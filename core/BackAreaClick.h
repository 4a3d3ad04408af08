#pragma once
// The dark area behind a popup: tapping it acts as the phone's back key, except during
// the novice guide and the forced pet guide (IForceGuide); the back key is IBackKey's.

#include "engine/Component.h"
#include "engine/EngineFwd.h"

namespace game {

class BackAreaClick : public engine::Component {
public:
    static constexpr const char* LogTag = "BackAreaClick";

    // The object's button, added when missing.
    engine::ui::Button* Btn();
    void OnClickBackArea();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
