#pragma once
// The code-built assets of the battle view ("DynamicModules/Dungeon/MainView/Dungeon"),
// its hit-text set ("Perfect") and its weak effect ("BossWeakEffect"), packed in the
// downloadable bundle of "DynamicModules/Dungeon/MainView/".

namespace game::dungeon {

void RegisterDungeonPrefabs();

}  // namespace game::dungeon
