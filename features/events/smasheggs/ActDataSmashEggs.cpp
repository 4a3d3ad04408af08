/*
 * Decides whether the event and its notice are shown, from the player's island, the time left and
 * the server's detail data, and hands itself to SmashEggsMgr once initialised.
 */
#include "features/events/smasheggs/ActDataSmashEggs.h"

#include "features/activity/ActivityCenterMgr.h"
#include "features/events/smasheggs/SmashEggsMgr.h"
#include "interface.pb.h"
#include "state/Global.h"

namespace game::smasheggs {

ActDataSmashEggs::ActDataSmashEggs(const pb::ActData& row) : ActivityData(row, true) {
    ReportModuleID = ReportModule;
    ClickModuleID = static_cast<activity::ReportEntranceClickModuleID>(ClickModule);
    pb::ActGuessData detail;
    // Detail data that fails to parse leaves HasData false.
    if (detail.ParseFromString(row.detaildata())) HasData = detail.hasdata() == 1;
}

const google::protobuf::Message* ActDataSmashEggs::DetailParser() const { return &pb::ActGuessData::default_instance(); }

bool ActDataSmashEggs::IsShowAble() const {
    const std::int32_t island = Global::islandData ? Global::islandData->islandId : 0;
    if (island < UnlockIslandId) return false;
    // With a closing island of 20, a player on 21 sees the event only while HasData is true; 0
    // means there is no closing island.
    if (CloseIslandId != 0 && island > CloseIslandId && !HasData) return false;
    return !IsShowLeftSecond() || LeftSecond() > 0;
}

bool ActDataSmashEggs::IsShowNotice() const {
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    if (!centre || !centre->HasCheckDetailToday(Id())) return true;
    SmashEggsMgr* mgr = SmashEggsMgr::Instance();
    return mgr && mgr->NeedShowNotice();
}

void ActDataSmashEggs::OnInitData() {
    // shared_from_this needs an owning shared_ptr, which does not exist yet inside the
    // constructor.
    if (SmashEggsMgr* mgr = SmashEggsMgr::Instance())
        mgr->InitMgr(std::static_pointer_cast<ActDataSmashEggs>(shared_from_this()));
}

}  // namespace game::smasheggs
