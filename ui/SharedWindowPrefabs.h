#pragma once
// The assets of the shared small windows, registered in PrefabRegistry under their
// window-registry paths so that the bundles' prefab entries can build them:
//   "UI/UISimpleRuleWin", "UI/UIRuleWin"  the rule windows (scale popup): "CloseBtn",
//       "Content", the inactive row templates "RuleItem" ("Index", "Detail") and
//       "RuleTitleItem" (title row "Title" with "Index" and "Title"; line template
//       "RuleLine" with "detail").
//   "UI/UI_LittleTip", "UI/UI_LittleTipUp", "UI/UI_LittleTipDown"  the tip ("Content"),
//       off the back stack (it closes itself at the back key).
//   "Update/UIUpgrade"  the update window: the frame "UISmallWin" whose "Content" holds
//       "VersionInfo" ("Current", "New") and "WhatsNew" ("Text1" to "Text3").
//   "UI/UI_Inform"  the push banner (drop popup on the Popup canvas): "Content",
//       "PetIcon", "ConfirmBtn" with "Text", "ExtraHead" with "HeadFrame".
//   "UI/UIAskForHelp"  the ask-for-help window (scale popup): under "Container" the
//       "Head" title, "Close", "Content" ("Union" with "Description" and "Send", the list
//       "FriendScroll" of rows "Row"), "SelectAll", "InviteButton", "AskHelp", "NoFriend".

namespace game {

// Idempotent.
void RegisterSharedWindowPrefabs();

}  // namespace game
