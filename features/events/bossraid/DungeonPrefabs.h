#pragma once
// The code-built assets of the battle view ("DynamicModules/Dungeon/MainView/Dungeon"),
// its hit-text set ("Perfect"), its weak effect ("BossWeakEffect") and the main overlay
// ("UI_DungeonMain"), packed in the downloadable bundle of "DynamicModules/Dungeon/MainView/",
// and the exit overlay ("DynamicModules/Dungeon/Other/UI_DungeonExit").

namespace engine {
class GameObject;
}

namespace game::dungeon {

void RegisterDungeonPrefabs();
// The battle overlay's ranking row on `root` (a node without a rect transform); the
// friend list's damage detail shows the same rows.
void BuildDungeonDamageItem(engine::GameObject& root);

}  // namespace game::dungeon
