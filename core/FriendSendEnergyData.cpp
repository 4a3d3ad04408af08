#include "core/FriendSendEnergyData.h"

#include <algorithm>
#include <tuple>

#include "core/IFeatureQueries.h"
#include "core/Services.h"
#include "core/FriendEntry.h"
#include "interface.pb.h"

namespace game {

FriendSendEnergyData::FriendSendEnergyData(const pb::UserfriendItemRsp& rsp, bool invokeRefreshFriendDataEvent)
    : Uid(static_cast<UserId>(rsp.uid())),
      FriendData(Services::Get<IFriends>().GetFriendByUid(static_cast<UserId>(rsp.uid()))),
      // The wire carries the 16 status bits in an int32.
      _spinStatus(static_cast<std::uint16_t>(rsp.status())) {
    if (FriendData) FriendData->RefreshData(rsp.star(), invokeRefreshFriendDataEvent);
}

std::int32_t FriendSendEnergyData::SortWeight() const {
    std::int32_t weight = 0;
    if (FriendData && FriendData->isOnline()) weight += 10;
    if (FriendData && FriendData->IsType({FriendType::FBandTencent})) weight += 5;
    if (CanClaim()) weight += 1;
    if (CanSend()) weight += 1;
    return weight;
}

std::int32_t FriendSendEnergyData::StarNum() const { return FriendData ? FriendData->StarNum() : 0; }
bool FriendSendEnergyData::IsNewFriend() const { return FriendData && FriendData->IsNewFriend(); }

int SendEnergyDataComparer::Compare(const FriendSendEnergyData& x, const FriendSendEnergyData& y) {
    if (x.Uid == y.Uid) return 0;
    // One key per entry, compared in order, so the order stays strict and weak: new
    // friends form a first group by stars, then uid 0, then the rest. Two new friends of
    // equal stars, or the rest on a tie, fall back to the later keys.
    const auto key = [](const FriendSendEnergyData& e) {
        const bool isNew = e.IsNewFriend();
        return std::make_tuple(!isNew, isNew ? -std::int64_t{e.StarNum()} : 0, e.Uid != 0, -e.SortWeight(),
                               -std::int64_t{e.StarNum()}, -std::int64_t{e.Uid});
    };
    const auto kx = key(x);
    const auto ky = key(y);
    return kx < ky ? -1 : ky < kx ? 1 : 0;
}

void SendEnergyDataComparer::Sort(std::vector<Entry>& entries) {
    const auto end = std::stable_partition(entries.begin(), entries.end(), [](const Entry& e) { return e != nullptr; });
    std::stable_sort(entries.begin(), end, SendEnergyDataComparer());
}

}  // namespace game
