#pragma once
// The union windows' assets, registered in the prefab registry under their window paths;
// their bundle "assets/union" is packed from content/.

namespace game {

void RegisterUnionUIPrefabs();

}  // namespace game
