#pragma once
// The main-screen entrances' view of the features they show (invitations, the island
// and union championships, the wheel event, the pets). Parts whose feature is not built
// answer as the service's null object does.

#include "core/Owner.h"

namespace game {

// Provides IEntranceSources for `owner`, which withdraws it when it goes.
void ProvideEntranceSources(Owner owner);

}  // namespace game
