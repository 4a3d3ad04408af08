#pragma once
// The shop windows' side of the shop's logic (IShopWindows): the open shop window's
// move to a group, the quick-buy popup's hide; and the channel selector for other
// features' windows (IPayChannelPicker). The composition root provides both with the
// shop model as owner.

#include "core/Owner.h"

namespace game {

void ProvideShopWindows(Owner owner);

}  // namespace game
