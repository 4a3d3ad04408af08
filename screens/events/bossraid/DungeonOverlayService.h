#pragma once
// The raid's overlays as its logic asks for them (IDungeonOverlays).

#include "core/Services.h"

namespace game::dungeon {

// Provides IDungeonOverlays under `owner`.
void ProvideDungeonOverlays(Owner owner);

}  // namespace game::dungeon
