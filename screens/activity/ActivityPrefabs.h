#pragma once
// The activity centre's window assets, built by code under their asset paths:
//
//   "ActivityCenter/ActionActivity/UIActionActivity"  the activity list: "Container" with
//       "Close" and the virtual list "Scroll"; the card template "ActionActivityItem"
//       ("Container" button with "Inset", "CountDown/Text", "RedPoint", "Flag",
//       "Lock" with "Spine", "Tips" and "Image", "ChampionRank/Rank")
//   "BulletinPicture/UIBulletins"  one bulletin window: "Container" with "Close",
//       "Jump" (and its "Text"), "Left", "Right", "TimeLeft", "Description", "Pages"
//   "NoticeBoard/UI_NoticeBoard"  the notice board: "Close", "Loading" and the list
//       "Scroll" of notice rows (the template "NoticeBoardItem")

namespace game::activity {

void RegisterActivityPrefabs();

}  // namespace game::activity
