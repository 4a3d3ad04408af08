#pragma once
// The cash-out event's window assets ("DynamicModules/earningOnline/"), built through the
// shared prefab builder.

namespace game::cashout {

void RegisterCashoutPrefabs();
// The log, share, invitation and waiting windows; RegisterCashoutPrefabs registers them too.
void RegisterCashoutSidePrefabs();

}  // namespace game::cashout
