#pragma once
// The slot machine's code-built assets, registered in PrefabRegistry (the bet's packed
// in "assets/bet", the reel timing panel in "assets/slot"):
//   "Bet/UI_Bet"          the floating multiple text (UIBet).
//   "Bet/UI_BetGainAnim"  the gain icon window (UIBetGainAnim): "Num" holding "Icon" with
//                         its "Text".
//   "Slot/UITestSlot"     the reel timing panel (UITestSlot): "Content" with the fields
//                         "LeastTime", "StartTime1" to "3", "ScapeTime1" and "2", "Speed"
//                         and "StartBtn"; "SwitchBtn" beside it.

namespace game::slot {

void RegisterSlotPrefabs();

}  // namespace game::slot
