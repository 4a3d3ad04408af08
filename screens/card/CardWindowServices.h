#pragma once
// What the layers below ask of the card windows: the card manager's selection, group
// animation, upgrade window and trade-list close (ICardWindows), the reward
// presentation's card windows (IRewardCardWindows) and the pager's card page (ICardPage).

#include "core/Services.h"

namespace game {

// Provides the three under `owner`.
void ProvideCardWindows(Owner owner);

}  // namespace game
