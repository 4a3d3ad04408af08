/*
 * Carries a player's base data from a tapped head to the island visit and steps through the
 * islands that can be shown. The base data is a shared record: a CheckIslandInfo made from a head
 * points to the same one, so a star count refreshed on the head is seen there too. UserHeadInfo
 * always starts with a record, whereas a CheckIslandInfo built from actions alone has none until
 * one of the parse methods runs.
 */
#include "ui/CheckIslandInfo.h"

#include "core/IslandData.h"
#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "state/Global.h"

namespace game {

namespace {

// Without a signed-in player an empty record stands in, so the result is never null.
std::shared_ptr<PlayerBaseData> SelfBase() {
    std::shared_ptr<PlayerBaseData> self = Global::userData ? Global::userData->BaseData() : nullptr;
    return self ? self : std::make_shared<PlayerBaseData>();
}

std::int32_t CurrentIslandId() { return Global::islandData ? Global::islandData->islandId : 0; }

}  // namespace

UserHeadInfo::UserHeadInfo() : BaseData(std::make_shared<PlayerBaseData>()) {}
UserHeadInfo::UserHeadInfo(std::shared_ptr<PlayerBaseData> baseData)
    : BaseData(baseData ? std::move(baseData) : std::make_shared<PlayerBaseData>()) {}

UserId UserHeadInfo::Uid() const { return BaseData->Uid; }

void UserHeadInfo::Refresh(std::int32_t cardStarNum) {
    const auto self = Global::userData ? Global::userData->BaseData() : nullptr;
    // The player's own record is left as it is; only another player's stars are taken from the
    // card.
    if (self && self->Uid == BaseData->Uid) return;
    BaseData->StarNum = cardStarNum;
}

CheckIslandInfo::CheckIslandInfo(std::function<void()> enterIsland, std::function<void()> exitIsland)
    : CheckJumpInfo{std::move(enterIsland), std::move(exitIsland)} {}

CheckIslandInfo::CheckIslandInfo(const UserHeadInfo& headInfo) : BaseData(headInfo.BaseData) {}

CheckIslandInfo::CheckIslandInfo(std::int32_t islandId) : BaseData(SelfBase()), islandID(islandId) {}

UserId CheckIslandInfo::Uid() const { return BaseData ? BaseData->Uid : 0; }
std::string CheckIslandInfo::Name() const { return BaseData ? BaseData->Name : std::string(); }
std::int32_t CheckIslandInfo::StarNum() const { return BaseData ? BaseData->StarNum : 0; }

void CheckIslandInfo::ParseBase(const UserHeadInfo& headInfo) { BaseData = headInfo.BaseData; }

void CheckIslandInfo::ParseSelfBase() {
    // The visit's actions are cleared along with the change of owner, while the island id stays.
    // ParseBase, in contrast, keeps the actions.
    BaseData = SelfBase();
    CheckJumpInfo = {};
}

// With current island 6, island 4 may step to 5, but 5 may not go further. An unknown island (0)
// cannot step either way.
bool CheckIslandInfo::CanCheckNext() const { return islandID >= 1 && islandID < CurrentIslandId() - 1; }

void CheckIslandInfo::PreviousIsland() {
    if (CanCheckPrevious()) --islandID;
}

void CheckIslandInfo::NextIsland() {
    if (CanCheckNext()) ++islandID;
}

}  // namespace game
