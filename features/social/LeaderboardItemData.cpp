/*
 * Fills a ranking row from a server record, either around the friend list's own record or with
 * base data built from the message.
 */
#include "features/social/LeaderboardItemData.h"

#include "core/PlayerBaseData.h"
#include "core/UserId.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "interface.pb.h"
#include "struct.pb.h"

namespace game {

// For a friend the names and icon come from the friend record, not from the message; only the star
// count flows the other way, into that record. The early return keeps the message's values from
// replacing them.
void LeaderboardItemData::Parse(const pb::RankItem& rsp, bool) {
    rank = rsp.rank();
    const auto& info = rsp.basicinfo();
    const auto id = static_cast<UserId>(info.uid());
    FriendMgr* friends = FriendMgr::Instance();
    if (friends && friends->HasFriendIncludingUnion(id)) {
        const auto record = friends->GetFriendByUid(id);
        BaseData = record->BaseData();
        familyName = record->familyName();
        familyIcon = record->familyIcon();
        record->RefreshData(info.star(), true);
        return;
    }
    BaseData = std::make_shared<PlayerBaseData>(info);
    familyIcon = info.icon();
    familyName = info.familyname();
}

void LeaderboardItemData::Parse(const pb::StarCompRank& rsp) {
    BaseData = std::make_shared<PlayerBaseData>(rsp.basicinfo());
    familyIcon = rsp.basicinfo().icon();
    familyName = rsp.basicinfo().familyname();
}

std::shared_ptr<LeaderboardItemData> LeaderboardItemData::GetClone() const {
    return std::make_shared<LeaderboardItemData>(*this);
}

// Writes through the shared base data, so clones of the row, and for a friend the friend record,
// see the new count too. A row not yet parsed is left alone.
void LeaderboardItemData::ResetStarNum(std::int32_t star) {
    if (BaseData) BaseData->RefreshStarNum(star);
}

}  // namespace game
