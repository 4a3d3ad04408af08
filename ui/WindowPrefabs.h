#pragma once
// The window assets of the confirm dialogs, registered in PrefabRegistry under their
// window-registry paths so that the bundles' prefab entries can build them. Both are
// multi-instance scale popups with a back-click area and the small-window frame
// "UISmallWin" ("Title", "CloseBtn", "LargeBtn"/"Text", "Buttons"/"LeftBtn"/"Text",
// "Buttons"/"RightBtn"/"Text", "Content"):
//   "UI/UIConfirmOption"        "BackClickArea"; in the frame's content "Content" (text)
//                               and "RoleInset" (image).
//   "UI/UIConfirmOptionNoRole"  in the frame's content "TipText".

namespace game {

// Idempotent.
void RegisterWindowPrefabs();

}  // namespace game
