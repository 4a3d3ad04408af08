#pragma once
// What the world map gives the game at start-up: the theme range the asset layer hands
// down (IIsland), and the visit island on the main scene. The map's window and its
// assets are the map's screens (which provide the island's IWorldMap).

#include "core/Owner.h"

namespace game::map {

// Provides IIsland (the theme range into MapDataManager, the sequence's flag from the
// passage's IFindIslandPassage) for `owner`.
void ProvideMapServices(Owner owner);
// Provides IVisitIslandHost (the visit island's driver on the main scene's second island)
// for `owner`.
void ProvideVisitIsland(Owner owner);

}  // namespace game::map
