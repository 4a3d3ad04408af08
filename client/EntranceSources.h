#pragma once
// The main-screen entrances' view of the features they show (invitations, the island
// and union championships, the wheel event, the pets), which lie above the entrances'
// layer: each answers from its feature's manager, and as the service's null object does
// while that manager is absent.

#include "core/Owner.h"

namespace game {

// Provides IEntranceSources for `owner`, which withdraws it when it goes.
void ProvideEntranceSources(Owner owner);

}  // namespace game
