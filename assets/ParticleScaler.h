#pragma once
// Rescales the particle effects on its object and below: speeds, sizes, gravity, the
// speed ranges and lifetime curves, and trail widths, by the ratio to the last scale.

#include "engine/Component.h"

namespace game {

class ParticleScaler : public engine::Component {
public:
    float particleScale = 1;
    bool alsoScaleObject = false;
    float prevScale = 1;

    // 0, a negative scale or the current one changes nothing; neither does a change
    // away from a previous scale of 0 or less, which has no ratio to scale by.
    void ChangeScale(float scale);
};

}  // namespace game
