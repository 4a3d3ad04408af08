#pragma once
// The spend-and-draw window assets, built by code and registered in PrefabRegistry (CDN
// bundle "dynamicmodules_happy"):
//   "DynamicModules/Happy/UI_Consume"  window 83: "Content" with "Loading", "Close",
//     "Rule", "Rewards" ("Notice"), "Request1" and "Request10" (each "Price"), the
//     skeletons "Balls", "SingleEffect", "TenEffect", "Mover" (four preview items, 112
//     apart) and "Resource" ("Star", "Shield0".."Shield2").
//   "DynamicModules/Happy/UI_ConsumeCumulation"  window 84: "Content" with "Close",
//     "Times", "Scroll" (a 600-high view over a column) and the row "Template" (150
//     high: "Title", "Rewards" with three items and two "Line"s, "Claim", "Done").

namespace game::activity {

void RegisterConsumePrefabs();

}  // namespace game::activity
