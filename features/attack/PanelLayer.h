#pragma once
// Where the attack's and the raid's panels go: the game canvas's content layer, or
// nothing (the scene root) when there is no game canvas, as in a test without one.

#include "engine/EngineFwd.h"

namespace game {

engine::Transform* PanelLayer();

}  // namespace game
