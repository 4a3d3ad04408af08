#pragma once
// The shop windows' side of the shop's logic (IShopWindows): the open shop window's
// move to a group, the quick-buy popup's hide. The composition root provides it with
// the shop model as owner.

namespace game {

void ProvideShopWindows(const void* owner);

}  // namespace game
