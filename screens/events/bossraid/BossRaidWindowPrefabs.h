#pragma once
// The boss raid's window assets, code-built under their paths in "DynamicModules/Dungeon/".

namespace game::dungeon {

void RegisterBossRaidWindowPrefabs();

}  // namespace game::dungeon
