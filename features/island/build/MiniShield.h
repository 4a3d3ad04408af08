#pragma once
// The mini-shield marker on a part of a building model: where a shield sits on that
// building and the scale at which the island's shield is drawn over it.

#include "engine/Component.h"

namespace game::island {

class MiniShield : public engine::Component {
public:
    float scale = 1;
};

}  // namespace game::island
