/*
 * Turns status entries from the server into per-friend records and puts those records in list
 * order. From() joins an entry with the friend's record, and the constructor fills in a
 * placeholder when there is none. The queries read that record together with the spin bits, and
 * the comparer builds its sort key from them.
 */
#include "features/social/friends/FriendSendEnergyData.h"

#include <tuple>

#include "features/social/FriendMgr.h"
#include "interface.pb.h"

namespace game {

FriendSendEnergyData::FriendSendEnergyData(UserId uid, std::uint16_t status, std::shared_ptr<FriendData> friendData)
    : Uid(uid), _friendData(std::move(friendData)), _spinStatus(status) {
    // Also covers a lookup in From() that found nobody, so a new object starts with a record even
    // for an unknown user.
    if (!_friendData) _friendData = std::make_shared<FriendData>(uid);
}

std::shared_ptr<FriendSendEnergyData> FriendSendEnergyData::From(const pb::UserfriendItemRsp& item) {
    const auto uid = static_cast<UserId>(item.uid());
    FriendMgr* friends = FriendMgr::Instance();
    auto record = friends ? friends->GetFriendByUid(uid) : std::make_shared<FriendData>(uid);
    if (record && item.star() > 0) record->RefreshData(item.star(), false);
    return std::make_shared<FriendSendEnergyData>(uid, static_cast<std::uint16_t>(item.status()), std::move(record));
}

bool FriendSendEnergyData::IsPlatformFriend() const {
    return _friendData && _friendData->IsType({FriendType::FBandTencent});
}

bool FriendSendEnergyData::IsNewFriend() const { return _friendData && _friendData->IsNewFriend(); }

std::int32_t FriendSendEnergyData::StarNum() const { return _friendData ? _friendData->StarNum() : 0; }

// Being online outweighs the rest together: an offline platform friend who can be claimed from and
// sent to gets 5 + 1 + 1 = 7, below the 10 of a friend who is merely online.
std::int32_t FriendSendEnergyData::SortWeight() const {
    std::int32_t weight = 0;
    if (_friendData && _friendData->isOnline()) weight += 10;
    if (IsPlatformFriend()) weight += 5;
    if (CanClaim()) weight += 1;
    if (CanSend()) weight += 1;
    return weight;
}

bool SendEnergyDataComparer::operator()(const FriendSendEnergyData& a, const FriendSendEnergyData& b) const {
    if (a.Uid == b.Uid) return false;
    // Larger keys come first; stars count early only between two new friends.
    auto key = [](const FriendSendEnergyData& d) {
        const bool isNew = d.IsNewFriend();
        // Tuples compare left to right. For friends who are not new the second place is 0, so
        // weight 11 with 5 stars comes before weight 10 with 500 stars.
        return std::make_tuple(isNew, isNew ? d.StarNum() : 0, d.Uid == 0, d.SortWeight(), d.StarNum(), d.Uid);
    };
    return key(a) > key(b);
}

}  // namespace game
