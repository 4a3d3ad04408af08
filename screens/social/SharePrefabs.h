#pragma once
// The share windows' assets, registered in PrefabRegistry under their paths:
//   "UI/UISocialShare"  the share offer (scale popup): texts "Title", "ShareText",
//       "ShareWayText"; buttons "CloseBtn", "DialogueBtn", "ShareBtn".
//   "QuietMessage/UI_QuietMessageList"  the quiet-message friend list (scale popup):
//       texts "Title", "BottomTip"; buttons "SendBtn", "CloseBtn", "CancelBtn"; the
//       select-all toggle "SelectAll"; the list "FriendScroll" (content "List") and its
//       inactive row template "Item" ("Select/Mark", "Name", "FriendSrc", "UnionName",
//       "UnionFlag").

namespace game {

// Idempotent.
void RegisterSharePrefabs();

}  // namespace game
