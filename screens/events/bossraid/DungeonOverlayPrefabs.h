#pragma once
// The code-built assets of the raid's overlays: the main overlay ("UI_DungeonMain", in the
// battle view's bundle "DynamicModules/Dungeon/MainView/"), the exit and battle overlays
// and the ranking row (in "DynamicModules/Dungeon/Other/").

#include "engine/EngineFwd.h"

namespace game::dungeon {

void RegisterDungeonOverlayPrefabs();
// The battle overlay's ranking row on `root` (a node without a rect transform); the
// friend list's damage detail shows the same rows.
void BuildDungeonDamageItem(engine::GameObject& root);

}  // namespace game::dungeon
