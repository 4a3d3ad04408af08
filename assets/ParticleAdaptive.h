#pragma once
// Fits an effect to the screen's aspect once at creation, through the particle scaler on
// its object (added when missing).

#include <cstdint>

#include "engine/Component.h"

namespace game {

class ParticleAdaptive : public engine::Component {
public:
    enum class Type : std::int32_t { Addaptive = 0, MatchWidth = 1, none = 2 };

    bool AlsoScaleObject = false;
    Type type = Type::Addaptive;

    // The scaler's particle scale times the aspect factor.
    void MatchWidth(engine::GameObject& go);
    // Shrinks by the aspect factor on narrow screens; wider screens get exactly scale 1.
    void MatchWidthAndHight(engine::GameObject& go);

    void Awake() override;
};

}  // namespace game
