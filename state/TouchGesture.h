#pragma once
// The touch-gesture component (taps, swipes, drags on the scene), added to the camera's
// object on first read (Global::Touch); the game states switch it with the input.

#include "engine/Component.h"

namespace game {

class TouchGesture : public engine::Component {};

}  // namespace game
