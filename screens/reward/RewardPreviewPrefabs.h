#pragma once
// The reward preview's code-built asset, registered in PrefabRegistry (packed in
// "assets/gainreward"):
//   "GainReward/RewardPreviewDetailTips"  the detail bubble: "Container" (a column) with
//     "TopArrow", "Title", "SpecialReward" (a preview item: "Icon", "Num", "Tips",
//     "Name"), "Rewards" (a row whose one item "Item", "Icon" and "Num", is the template
//     of the others) and "BottomArrow"; the bubble pops in by tap (TapShowItem).

namespace game {

void RegisterRewardPreviewPrefabs();

}  // namespace game
