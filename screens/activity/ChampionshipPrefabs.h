#pragma once
// The island championship's window assets, built by code and registered in
// PrefabRegistry (packed in "dynamicmodules_starcomp"):
//   "DynamicModules/StarComp/IslandChampionshipEntryPanel"  window 123: "Content" with
//     "Close", "Help", "Desc" and "Stage".
//   "DynamicModules/StarComp/IslandChampionRewardPanel"     window 124: "Content" with
//     "Close", "Confirm", "Rank", "RewardArea" (three preview items) and "Effect".
//   "DynamicModules/StarComp/IslandChampionshipRankPanel"   window 125: "Content" with
//     "Loading", "SocialTip", "Close", "Time", "Title", "RankList" (a recycling list of
//     125-high rows over a 750-high view), "SelfRank" (the pinned row), "TapShow"
//     ("Text"), "StageProgress" and "Templates" ("Row", "Tail").
//   "DynamicModules/StarComp/IslandChampionshipSocialTip"   window 126: "Inner" (a
//     popup) with "Close", "Social" and "Groups" ("Group": "Icon" and "Rules" of rows
//     with "name", "num" and "starcompIcon").

namespace game::activity {

void RegisterChampionshipPrefabs();

}  // namespace game::activity
