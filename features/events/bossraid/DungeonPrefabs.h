#pragma once
// The code-built assets of the battle view ("DynamicModules/Dungeon/MainView/Dungeon"),
// its hit-text set ("Perfect"), its weak effect ("BossWeakEffect") and the main overlay
// ("UI_DungeonMain"), packed in the downloadable bundle of "DynamicModules/Dungeon/MainView/",
// and the exit overlay ("DynamicModules/Dungeon/Other/UI_DungeonExit").

namespace game::dungeon {

void RegisterDungeonPrefabs();

}  // namespace game::dungeon
