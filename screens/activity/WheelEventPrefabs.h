#pragma once
// The wheel event's assets, built by code and registered in PrefabRegistry (packed in
// "assets/wheelevent"):
//   "WheelEvent/WheelEventBar"        the bar: "EventTypeWapper" (a button) with
//     "ScaleAnchor" ("Icon", "RewardNum"), "Reward" (a preview item), "LimitReward"
//     ("Reward", "Countdown/Text") and "ProgressBar" ("ProgressText"); its fly icon is
//     "WheelEvent/WheelEventFlyIcon" ("Container/Icon").
//   "WheelEvent/WheelEventBarAnchor"  the spin screen's place for the bar.
//   "WheelEvent/UIWheelEventDetails"  window 139; its rule items have "TypeIcon",
//     "SingleOperation" and "MultipleOperation" (three rows of "Description" and
//     "ScoreInfo" with "Num", "Icon", "LoadingAnchor").
//   "WheelEvent/UIWheelEventRewardPresentation"  window 138: "Concent" with "Title",
//     "Reward", "LimitedReward" and "Button" ("Take").
// The presentation's asset plays its timeline by itself: "start" at once, "move" after
// 0.3 s, "stop" when the rewards have moved.

#include "engine/EngineFwd.h"

namespace game::activity {

void RegisterWheelEventPrefabs();

// A bar or fly icon made from its builder (tests, and the bar's own fly icons).
engine::GameObject* MakeWheelEventBar();
engine::GameObject* MakeWheelEventFlyIcon();

}  // namespace game::activity
