/*
 * Ties the activity record to the mining manager: initial data starts the icon load, and the
 * notice follows the manager's flag, false without a manager.
 */
#include "features/events/mining/ActDataMinecraft.h"

#include "features/events/mining/MinecraftMgr.h"

namespace game::mining {

ActDataMinecraft::ActDataMinecraft(const pb::ActData& row) : activity::ActivityData(row, true) {}

void ActDataMinecraft::OnInitData() {
    if (MinecraftMgr* mgr = MinecraftMgr::Instance()) mgr->OnActDataBack();
}

bool ActDataMinecraft::IsShowNotice() const {
    const MinecraftMgr* mgr = MinecraftMgr::Instance();
    return mgr && mgr->isShowNotice;
}

}  // namespace game::mining
