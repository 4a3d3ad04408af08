#pragma once
// The records the trade hub and its windows work with: one exchange or gift as a window
// shows it (TradeInfo), the friend list's open parameter (TradeFriendsInfo), the trade
// state a feature keeps in the common form (TradeData) and one prop a chooser offers
// (TradePropItemData).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/FriendEntry.h"
#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "features/social/trade/TradeTypes.h"

namespace game {

class FriendData;

class TradeInfo {
public:
    TradeSource tradeSrc = TradeSource::None;
    FriendTradeType tradeType = FriendTradeType::None;
    std::int32_t friendPropId = 0;
    std::int32_t selfPropId = 0;
    std::shared_ptr<FriendData> friendData;
    std::int32_t MsgId = 0;

    // A source of None takes the hub's current one.
    TradeInfo(std::int32_t selfPropId, std::shared_ptr<FriendData> friendData, FriendTradeType tradeType,
              std::int32_t friendPropId, TradeSource tradeSrc, std::int32_t msgId);
};

class TradeFriendsInfo {
public:
    TradeSource Source = TradeSource::None;
    ShareType InviteType = ShareType::FriendInvite;

    explicit TradeFriendsInfo(TradeSource source);
    void SetupInviteType();
    // The friends of the kinds the owning feature trades with.
    std::vector<std::shared_ptr<FriendData>> GetTradeFriendList() const;
    // The owning feature's own per-friend counts (a fresh empty one without a handler).
    std::map<UserId, std::int32_t>& GetTradeCountDict() const;

private:
    mutable std::map<UserId, std::int32_t> _empty;
};

class TradeData {
public:
    std::vector<FriendType> sendFriendTypes;
    std::map<UserId, std::int32_t> tradeCountDict;
    std::map<std::int32_t, std::int32_t> friendSendDict;
    std::int32_t ValidHour = 24;

    TradeData() = default;
    // "platFriend", "tradeList" (integer keys only) and "expired" (0 when absent).
    explicit TradeData(const Json& json);
    std::int32_t GetFriendSendCount(std::int32_t subKey) const;
};

class TradePropItemData {
public:
    std::int32_t propNum = 0;
    std::int32_t _friendSendNum = 0;
    float IconScale = 1;
    std::string propKey;
    std::int32_t propSubKey = 0;
    std::int32_t propShowId = 0;

    // A propShowId of -1 shows the sub key.
    TradePropItemData(std::int32_t propNum, std::int32_t friendSendNum, std::string propKey, std::int32_t propSubKey,
                      std::int32_t propShowId = -1, float iconScale = 1);
    // Every copy owned came from a friend.
    bool IsFriendSend() const { return propNum >= 1 && _friendSendNum >= propNum; }
};

}  // namespace game
