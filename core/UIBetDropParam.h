#pragma once
// "BetGainDrop": where the bet multiple's icon falls to and what runs once it has landed.
// Raised by the attack's money in the scene, heard by the bet gain window above it.

#include <functional>

#include "engine/Math.h"

namespace game {

struct UIBetDropParam {
    engine::Vector3 TarWorldPos;
    std::function<void()> OnDropFinish;
};

}  // namespace game
