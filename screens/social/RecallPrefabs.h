#pragma once
// The task centre's window asset, built by code under its asset path:
//
//   "TaskCenter/UITaskCenter"  "Container" with "Rule", "Close", the tab bar "Group" (the
//       tab "Recall": "Normal" button, "Selected", "RedPoint"), the page container
//       "Content" and "LoadingAnchor"; the inactive page templates under "Templates":
//       "Recall", the recall page: "Top" ("Process" with "Sliders" S0..S2, "Dots" D0..D3
//       and "Rewards" Box0..Box2, each with the button "Box" (animator with the hint
//       state "TiShi"; "HasGet", "CanGetEffect") and "NeedCount"; "Tips/Text"), the list
//       "Scroll", "SelectAll", the button "Recall" with its preview "Bubble",
//       "NoFriendTips/Text", and the row templates "Templates/RecallFriendItem" ("Name",
//       "Rewards", "CheckBox/Checked") and "Templates/RecallFriendRewardItem" ("Name",
//       "Button")

namespace game {

void RegisterRecallPrefabs();

}  // namespace game
