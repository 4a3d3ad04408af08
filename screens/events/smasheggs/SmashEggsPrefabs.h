#pragma once
// The smash-eggs assets ("DynamicModules/Guess/"), built through the shared prefab
// builder: the play window with its four eggs and windows 148 to 152.

namespace game::smasheggs {

void RegisterSmashEggsPrefabs();

}  // namespace game::smasheggs
