#pragma once
// The treasure hunt's three windows in the bundle "DynamicModules/Luna/": the main view
// (its ring of `slots` slots, 12 unless the entry's data says "slots"), the stage map and
// the card group window.

namespace game::treasurehunt {

void RegisterTreasureHuntPrefabs();

}  // namespace game::treasurehunt
