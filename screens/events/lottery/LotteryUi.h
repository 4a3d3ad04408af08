#pragma once
// The board's manager, as its windows reach it.

#include "features/events/lottery/HammyLotteryMgr.h"

namespace game::lottery::ui {

inline HammyLotteryMgr* Mgr() { return HammyLotteryMgr::Instance(); }

}  // namespace game::lottery::ui
