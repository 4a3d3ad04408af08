#pragma once
// The mining event's assets ("DynamicModules/Minecraft/"), built through the shared
// prefab builder: the main window with the board, its block template and prop buttons,
// the exchange and reward panels, the trade messages and the icon set.

namespace game::mining {

inline constexpr const char* IconAssetPath = "DynamicModules/Minecraft/propAssets";

void RegisterMiningPrefabs();

}  // namespace game::mining
