/*
 * Connects the trade system to the mining event by passing each call on to the manager, which
 * holds the piece counts and trade data. Reads give the manager's values at the time of the call.
 */
#include "features/events/mining/MinecraftTradeSource.h"

#include "features/events/mining/MinecraftMgr.h"

namespace game::mining {

std::vector<FriendType> MinecraftTradeSource::SendFriendTypes() { return mgr_.tradeData.sendFriendTypes; }
// A reference to the manager's own map, so what a caller writes here changes the manager's trade
// data directly.
std::map<UserId, std::int32_t>& MinecraftTradeSource::TradeCountDict() { return mgr_.tradeData.tradeCountDict; }
std::int32_t MinecraftTradeSource::ValidHour() { return mgr_.tradeData.ValidHour; }
std::int32_t MinecraftTradeSource::OwnedCount(std::int32_t subKey) { return mgr_.GetPieceNum(subKey); }
bool MinecraftTradeSource::IsDataBack() { return mgr_.IsDataBack; }
std::int32_t MinecraftTradeSource::PropKindCount() { return mgr_.PieceKindCount(); }

void MinecraftTradeSource::OnExchangeRequested(const std::shared_ptr<FriendData>& friendData, std::int32_t selfPropId) {
    mgr_.OnRequestTradeSuccess(friendData, selfPropId);
}

void MinecraftTradeSource::OnExchangeAnswered(const TradeInfo& info, bool accept) { mgr_.OnMakeTradeStateChange(info, accept); }

// A gift ends in the same handler as an offer, with the same kind of arguments, so that handler
// cannot tell the two apart.
void MinecraftTradeSource::OnGiftSent(const std::shared_ptr<FriendData>& friendData, std::int32_t subKey) {
    mgr_.OnRequestTradeSuccess(friendData, subKey);
}

void MinecraftTradeSource::OnReceiveFriendSend(UserId, std::int32_t subKey) { mgr_.OnReceiveFriendSend(subKey); }

void MinecraftTradeSource::OnReceiveTradeStateChange(std::int32_t state, const std::shared_ptr<FriendData>&,
                                                     std::int32_t friendProp, std::int32_t ownProp) {
    // Both pieces are plain integers, friend's first, so swapping them would still compile.
    mgr_.OnReceiveTradeStateChange(state, friendProp, ownProp);
}

engine::Routine MinecraftTradeSource::ReadBack() { return mgr_.ReadBack(); }

}  // namespace game::mining
