#pragma once
// The union level-up window's and help window's assets, registered under their window
// paths (bundle "assets/union").

namespace game {

void RegisterUnionHelpPrefabs();

}  // namespace game
