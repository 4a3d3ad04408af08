#pragma once
// Adapting to the screen's aspect: ScreenAdaptiver makes its canvas scaler match the
// height on screens wider than the design layout (640 x 1138) and the width otherwise;
// FullScreenScaler enlarges its object so that it still fills screens narrower than the
// design layout or wider than the widest one (720 x 1138).

#include "engine/Component.h"

namespace game {

class ScreenAdaptiver : public engine::Component {
public:
    void Awake() override;
};

class FullScreenScaler : public engine::Component {
public:
    // The factor applied.
    float Scale = 1;
    void Awake() override;
};

}  // namespace game
