#pragma once
// The puzzle's assets ("DynamicModules/Pic/"), built through the shared prefab builder:
// the board and its piece item, the reward detail, the rules and the messages.

namespace game::puzzle {

void RegisterPuzzlePrefabs();

}  // namespace game::puzzle
