#pragma once
// The cash-out event's manager, as its windows reach it.

#include "features/events/cashout/EarningOnlineMgr.h"

namespace game::cashout::ui {

inline EarningOnlineMgr* Mgr() { return EarningOnlineMgr::Instance(); }

}  // namespace game::cashout::ui
