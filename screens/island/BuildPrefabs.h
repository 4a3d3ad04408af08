#pragma once
// The code-built prefabs of the build window, the mini-shield windows and the
// planet-upgrade offer, registered under their asset paths (content packs them).

namespace game::island {

void RegisterBuildPrefabs();

}  // namespace game::island
