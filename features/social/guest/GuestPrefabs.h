#pragma once
// The guest windows' prefabs, registered under their asset paths.

namespace game {

void RegisterGuestPrefabs();

}  // namespace game
