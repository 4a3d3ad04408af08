#pragma once
// The trade windows' assets, registered in PrefabRegistry under their paths:
//   "TradeSystem/UITradeFriendList"  the friend list (scale popup): buttons "CloseBtn",
//       "ShareBtn", "JoinGroupBtn", "InviteBtn"; the notice "NoFriend" ("Tip/Text"); the
//       list "FriendList" (a FriendsListWrapper) and its inactive row template "Item"
//       ("Name", "Union" with "UnionName" and "UnionFlag", "SendBtn", "TradeBtn").
//   "TradeSystem/UITradePanel"  the trade panel (scale popup): the frame "UISmallWin",
//       "Bottom/Description", the head blocks "SelfInfo" and "FriendInfo", the slots
//       "SelfProp" and "FriendProp" and their chooser "PropChoose".
//   "TradeSystem/UIDonatePanel"  the gift panel (scale popup): "UISmallWin", "SelfInfo",
//       "FriendInfo", the slot "SendProp" and its chooser "PropChoose".
// A slot: "Button" (the slot), "Num", "Question", "Icon", "Tip" ("Text") and
// "LeftNum". A chooser: "Bg" (a button), "Title", "Grid" and the inactive cell "Cell"
// ("Num", "Count", "Icon", "FromFriend").

namespace game {

// Idempotent.
void RegisterTradePrefabs();

}  // namespace game
