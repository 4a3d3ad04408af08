#pragma once
// The battle pass's assets ("DynamicModules/PassMedal/"), built through the shared prefab
// builder: windows 156 to 160, the pass's compact offer, the ladder's header and level
// rows and the reward cell.

namespace game::pass {

void RegisterPassPrefabs();

}  // namespace game::pass
