#pragma once
// What the world map gives the game at start-up: the theme range the asset layer hands
// down (IIsland), and the visit island on the main scene. The map's window and its
// assets are the map's screens (which provide the island's IWorldMap).

#include <functional>

#include "core/Owner.h"

namespace game::map {

// Whether the find-new-island sequence plays; the passage above the map sets it at
// start-up (unset: none plays).
inline std::function<bool()> isPlayingFindIsland;

// Provides IIsland (the theme range into MapDataManager, the sequence's flag through
// isPlayingFindIsland) for `owner`.
void ProvideMapServices(Owner owner);
// The visit island's driver on the main scene's second island.
void RegisterVisitIsland();

}  // namespace game::map
