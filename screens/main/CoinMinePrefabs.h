#pragma once
// The code-built prefabs of the coin mine's window ("SavingPot/UISavingPot") and scene
// ("SavingPot/SavingPot"), registered under their asset paths (content packs them).

namespace game {

void RegisterCoinMinePrefabs();

}  // namespace game
