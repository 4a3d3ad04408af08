#pragma once
// The cash-out event's window assets ("DynamicModules/earningOnline/"), built through the
// shared prefab builder.

namespace game::cashout {

void RegisterCashoutPrefabs();

}  // namespace game::cashout
