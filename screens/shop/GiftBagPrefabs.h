#pragma once
// The gift-bag windows' assets, built by code and registered in PrefabRegistry under
// "GiftBag/UIGiftBagConfigurableNewNormal" and "GiftBag/UIGiftBagConfigurableNewSpecial";
// the parts each holds are listed in UIGiftBagConfigurable.h.

namespace game {

// Idempotent.
void RegisterGiftBagPrefabs();

}  // namespace game
