#pragma once
// What the map's screens give the game at start-up: the builders of the map's assets
// (the map window, its bands, the visit window) and the world map itself (IWorldMap).

#include "core/Owner.h"

namespace game::map {

void RegisterMapScreens();
// Provides IWorldMap over UIMapAerialViewNew for `owner`.
void ProvideWorldMap(Owner owner);

}  // namespace game::map
