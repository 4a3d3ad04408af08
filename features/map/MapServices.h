#pragma once
// What the world map gives the game at start-up: its asset builders, the theme range the
// asset layer hands down (IIsland), and the visit island on the main scene.

namespace game::map {

// Provides IIsland (the theme range into MapDataManager; no find-new-island sequence
// plays until the passage is part of the map) for `owner`.
void ProvideMapServices(const void* owner);
// The map's asset builders and the visit island's driver on the main scene.
void RegisterMapPrefabs();

}  // namespace game::map
