#pragma once
// The navigation page asset "Common/UINavigationPage" (the launch cache's
// "NavigationPage"), built by code registered in PrefabRegistry:
//   "PageContainerGo"   the pager (scroll view, scroll-snap) with "PageContainer" holding
//                       "Page0" to "Page4", each with its "PageParent" canvas;
//   "Scrollbar", "RaycastMask" (image and button), "MoveMask";
//   "NavigationBarArea" the bar's canvas: the highlight "NavigationBar" and the tab group
//                       "NavigationGroup";
//   "TabAssets"         inactive: the four tab assets (normal, guard card, wheel, build)
//                       and the tabs' bubble asset "NoticeBubble" ("desc", "arrow").
// The Wheel tab holds "Container/WheelButtonContainer" with the spin button "WheelButton"
// and the energy display, and "Container/BetBtnContainer" with the bet selector: assets
// of the loaded bundles the entry's data names. Data (every field optional; without
// them the page is bare: no animators, a plain spin button and no energy or bet):
//   {"icons": [<Sprite of each tab, in page order>],
//    "tabAnimator": <AnimatorController with "Active" and "Deactive">,
//    "lockAnimator": <AnimatorController with "Normal", "Lock" and "Unlock">,
//    "wheelButton": <Prefab>, "energy": <Prefab>, "bet": <Prefab>}

namespace game {

void RegisterNavigationPrefabs();

}  // namespace game
