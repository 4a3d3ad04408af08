/*
 * Builds the trade records and fills in what they leave open through the trade hub. TradeInfo
 * takes a missing source from the hub when it is made, while TradeFriendsInfo asks its source's
 * handler for friends and counts at each call and keeps no copy. TradeData instead parses its own
 * copy from JSON.
 */
#include "features/social/trade/TradeData.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "core/UserId.h"
#include "features/social/FriendMgr.h"
#include "features/social/trade/TradeSystemMgr.h"

namespace game {

TradeInfo::TradeInfo(std::int32_t selfPropId_, std::shared_ptr<FriendData> friendData_, FriendTradeType tradeType_,
                     std::int32_t friendPropId_, TradeSource tradeSrc_, std::int32_t msgId)
    : tradeSrc(tradeSrc_),
      tradeType(tradeType_),
      friendPropId(friendPropId_),
      selfPropId(selfPropId_),
      friendData(std::move(friendData_)),
      MsgId(msgId) {
    // Without a hub the source stays None.
    if (tradeSrc == TradeSource::None)
        if (TradeSystemMgr* hub = TradeSystemMgr::Instance()) tradeSrc = hub->tradeSource;
}

TradeFriendsInfo::TradeFriendsInfo(TradeSource source) : Source(source) { SetupInviteType(); }

void TradeFriendsInfo::SetupInviteType() { InviteType = TradeInviteType(Source); }

std::vector<std::shared_ptr<FriendData>> TradeFriendsInfo::GetTradeFriendList() const {
    ITradeSourceHandler* handler = TradeSystemMgr::Handler(Source);
    FriendMgr* friends = FriendMgr::Instance();
    if (!handler || !friends) return {};
    const std::vector<FriendType> kinds = handler->SendFriendTypes();
    return friends->GetFriendListByType(kinds);
}

std::map<UserId, std::int32_t>& TradeFriendsInfo::GetTradeCountDict() const {
    if (ITradeSourceHandler* handler = TradeSystemMgr::Handler(Source)) return handler->TradeCountDict();
    // Emptied at each call, so nothing a caller wrote into the fallback carries over. Writes to a
    // handler's map do stay, as that map is the feature's own.
    _empty.clear();
    return _empty;
}

TradeData::TradeData(const Json& json) : ValidHour(0) {
    sendFriendTypes = FriendMgr::ParseFriendType(JsonUtils::GetString(json, "platFriend"));
    const Json& list = JsonUtils::GetJson(json, "tradeList");
    if (list.is_object()) {
        for (const auto& [key, value] : list.items()) {
            UserId uid = 0;
            const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), uid);
            // The whole key must be a number: "12a" stops before its end and is skipped, as are ""
            // and a value too large for UserId.
            if (key.empty() || ec != std::errc() || end != key.data() + key.size()) continue;
            tradeCountDict[uid] = JsonUtils::ToInt(value);
        }
    }
    ValidHour = JsonUtils::GetInt(json, "expired", 0);
}

std::int32_t TradeData::GetFriendSendCount(std::int32_t subKey) const {
    auto it = friendSendDict.find(subKey);
    return it == friendSendDict.end() ? 0 : it->second;
}

TradePropItemData::TradePropItemData(std::int32_t propNum_, std::int32_t friendSendNum, std::string propKey_,
                                     std::int32_t propSubKey_, std::int32_t propShowId_, float iconScale)
    : propNum(propNum_),
      _friendSendNum(friendSendNum),
      IconScale(iconScale),
      propKey(std::move(propKey_)),
      propSubKey(propSubKey_),
      propShowId(propShowId_ == -1 ? propSubKey_ : propShowId_) {}

}  // namespace game
