#pragma once
// The slot machine's code-built assets, registered in PrefabRegistry (the machine packed
// in "assets/common" for the launch cache, the bet's in "assets/bet", the reel timing
// panel in "assets/slot", the effects in "assets/wheelattack" and "assets/wheelsteal"):
//   "Common/Slot"         the machine (Slot, SlotEffect): "Content" holding the reels,
//                         the inactive reel asset "SlotColumn" (its "Target" and icon
//                         asset "Icon"), "SlotResult/ResultText", "Effects" and the
//                         cash-king panel "CashKing/CashKingInfo".
//   "WheelAttack/Attack", "WheelSteal/Steal"  the attack and raid effects.
//   "Bet/UI_Bet"          the floating multiple text (UIBet).
//   "Bet/UI_BetGainAnim"  the gain icon window (UIBetGainAnim): "Num" holding "Icon" with
//                         its "Text".
//   "Slot/UITestSlot"     the reel timing panel (UITestSlot): "Content" with the fields
//                         "LeastTime", "StartTime1" to "3", "ScapeTime1" and "2", "Speed"
//                         and "StartBtn"; "SwitchBtn" beside it.

namespace game::slot {

void RegisterSlotPrefabs();

}  // namespace game::slot
