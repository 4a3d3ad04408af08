#pragma once
// The settings' window assets, registered in the prefab registry under their window
// paths; their bundle entries are packed from content/.

namespace game {

void RegisterSettingsPrefabs();

}  // namespace game
