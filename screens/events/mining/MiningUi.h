#pragma once
// The mining event's manager, as its windows reach it.

#include "features/events/mining/MinecraftMgr.h"

namespace game::mining::ui {

inline MinecraftMgr* Mgr() { return MinecraftMgr::Instance(); }

}  // namespace game::mining::ui
