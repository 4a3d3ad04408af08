#include "features/events/cashout/ActDataEarningOnline.h"

#include "features/events/cashout/EarningOnlineMgr.h"

namespace game::cashout {

ActDataEarningOnline::ActDataEarningOnline(const pb::ActData& row) : activity::ActivityData(row, true) {}

void ActDataEarningOnline::OnInitData() {
    if (EarningOnlineMgr* mgr = EarningOnlineMgr::Instance()) mgr->InitActData(shared_from_this());
}

bool ActDataEarningOnline::IsShowNotice() const {
    const EarningOnlineMgr* mgr = EarningOnlineMgr::Instance();
    return mgr && mgr->HasEntranceNotice();
}

}  // namespace game::cashout
