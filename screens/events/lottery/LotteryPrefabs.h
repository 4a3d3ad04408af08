#pragma once
// The lottery board party's window assets ("DynamicModules/HammyParty/"), built through
// the shared prefab builder: the board (its ring has 14 slots unless the bundle entry's
// data gives "slots"), the quick buy and the unlock tip.

namespace game::lottery {

void RegisterLotteryPrefabs();

}  // namespace game::lottery
