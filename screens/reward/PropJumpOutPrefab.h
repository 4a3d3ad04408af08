#pragma once
// The code-built prefab of the jump-out window ("PropJumpOutAnim/UI_PropJumpOutAnim"),
// registered under its asset path (content packs it).

namespace game {

void RegisterPropJumpOutPrefab();

}  // namespace game
