#pragma once
// The code-built assets of the entrance columns: the window "Common/MainEntrance/UIMainEntrance"
// (the left column at the top-left position, the right column at the top-right one, each
// with an entrance of the base layout as its default template), the horn banner
// "Common/TopTip/Horn" and the push prompt "Settings/NotificationPanel".

#include "engine/EngineFwd.h"

namespace game {

void RegisterEntrancePrefabs();

// The base entrance layout under `root`: "MainEntranceBaseItem/Content" with the icon
// holder "Icon/0" (a button with "Icon" and "bg"), "Name", "RedPoint", "NewFlag",
// "LeftAttaching" and "RightAttaching".
void BuildEntranceLayout(engine::GameObject& root);

}  // namespace game
