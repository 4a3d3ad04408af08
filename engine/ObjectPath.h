#pragma once
// An object's path from its scene root ("Root/Child/Leaf"), as the terminal's presses, the
// screen checks and the engine's own reports name objects.

#include <string>

namespace engine {

class GameObject;

std::string PathOf(const GameObject& go);

}  // namespace engine
