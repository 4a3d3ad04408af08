#pragma once
// The window assets of the confirm dialogs, registered in PrefabRegistry under their
// window-registry paths so that the bundles' prefab entries can build them. All are
// multi-instance scale popups with the small-window frame "UISmallWin" ("Title",
// "CloseBtn", "LargeBtn"/"Text", "Buttons"/"LeftBtn"/"Text", "Buttons"/"RightBtn"/"Text",
// "Content"):
//   "UI/UIConfirmOption"             "BackClickArea"; in the frame's content "Content"
//                                    (text) and "RoleInset" (image).
//   "UI/UIConfirmOptionNoRole"       in the frame's content "TipText".
//   "UI/UIConfirmOptionWithProperty" the large button alone; in the frame's content
//                                    "Content" (text) and "rewardContainer" holding one
//                                    preview item "RewardPreviewItem" ("Icon", "Num").

namespace game {

// Idempotent.
void RegisterWindowPrefabs();

}  // namespace game
