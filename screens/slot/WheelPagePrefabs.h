#pragma once
// The wheel page's controls as assets of "assets/common", built by code registered in
// PrefabRegistry; the navigation page copies them into its Wheel tab.
//   "Common/WheelButton"        the spin button (LongPressButton, its animator,
//                               WheelButtonNew): "BgBase" with "Icon" and
//                               "ProgressBlackBg", "Progress" (fill and its animator),
//                               "LightEffectContainer", "Spine" (the skeleton).
//   "Common/WheelButtonEnergy"  the energy display: "BgBase" with "EnergyNum" and
//                               "Bubble"; "ExtraEnergy" with "ExtraSpins/Num" and
//                               "EnergyRecover" ("CountDown", "AddEnergy/addEnergyText");
//                               "AddEnergyTips".
//   "Common/WheelBet"           the bet selector: "BetBtn" (its "BetNum") and
//                               "MultipleIndicator" ("Multiple/Text", "BetNewLevelTip/tips").
// Data: the spin button's {"animator", "progressAnimator": <AnimatorController>,
// "skeleton": <SkeletonData>, "longPressSeconds"}; the bet's {"buttonAnimator",
// "indicatorAnimator": <AnimatorController>}.

namespace game::slot {

void RegisterWheelPagePrefabs();

}  // namespace game::slot
