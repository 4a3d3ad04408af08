#pragma once
// The bet's code-built assets, registered in PrefabRegistry (packed in "assets/bet"):
//   "Bet/UI_Bet"          the floating multiple text (UIBet).
//   "Bet/UI_BetGainAnim"  the gain icon window (UIBetGainAnim): "Num" holding "Icon" with
//                         its "Text".

namespace game::slot {

void RegisterBetPrefabs();

}  // namespace game::slot
