/*
 * Turns the puzzle's message reply into sorted rows and picks the text key for each. ParseList
 * builds a row from each element of "data", then orders them with SortMsg, which relies on
 * SortGroup. The message type decides whether the trade state counts at all, both in sorting and
 * in the choice of key.
 */
#include "features/events/puzzle/PuzzleMsgData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Utils.Time.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"

namespace game::puzzle {

PuzzleMsgData::PuzzleMsgData(const Json& json) {
    const UserId uid = JsonUtils::GetLong(json, "uid");
    FriendMgr* friends = FriendMgr::Instance();
    friendData = friends ? friends->GetFriendByUid(uid) : nullptr;
    // A sender not found among the friends gets a FriendData made from the uid alone, so a parsed
    // row has a non-null friendData.
    if (!friendData) friendData = std::make_shared<FriendData>(uid);
    sex = JsonUtils::GetString(json, "sex") == "m" ? SexType::Man : SexType::WoMan;
    time = JsonUtils::GetLong(json, "time");
    remainSeconds = JsonUtils::GetInt(json, "remainTime");
    msgRemainSeconds = Utils::GetLast24Hour(remainSeconds);
    expectId = JsonUtils::GetInt(json, "expPicId");
    selfPuzzleId = JsonUtils::GetInt(json, "picId");
    tradeType = static_cast<FriendTradeType>(JsonUtils::GetInt(json, "changeType", -1));
    msgType = static_cast<PuzzleMsgType>(JsonUtils::GetInt(json, "type"));
    // Only trade rows keep a trade state; for the others whatever "changeType" held is replaced
    // with 0.
    if (msgType != PuzzleMsgType::Trade) tradeType = static_cast<FriendTradeType>(0);
    showRemainTime = JsonUtils::GetInt(json, "showRemainTime") == 1;
}

std::int32_t PuzzleMsgData::SortGroup() const {
    if (msgType == PuzzleMsgType::Trade && tradeType == FriendTradeType::TradeSend) return 0;
    if (msgType == PuzzleMsgType::Trade && tradeType == FriendTradeType::TradeRecv) return 1;
    return 2;
}

// The group outweighs the time: a sent request at time 90 comes before a received one at time 10,
// and times are compared only within a group.
bool PuzzleMsgData::SortMsg(const PuzzleMsgData& x, const PuzzleMsgData& y) {
    const std::int32_t gx = x.SortGroup(), gy = y.SortGroup();
    if (gx != gy) return gx < gy;
    return x.time < y.time;
}

std::vector<PuzzleMsgData> PuzzleMsgData::ParseList(const Json& reply) {
    std::vector<PuzzleMsgData> list;
    const Json& data = JsonUtils::GetJson(reply, "data");
    if (!data.is_array()) return list;
    for (const Json& item : data) list.emplace_back(item);
    // Being stable, the sort leaves rows of equal group and time in the order of the reply.
    std::stable_sort(list.begin(), list.end(), &PuzzleMsgData::SortMsg);
    return list;
}

// Trade rows choose by state, the others by message type alone; an unlisted state or type gives an
// empty key.
std::string PuzzleMsgData::DescriptionKey() const {
    if (msgType == PuzzleMsgType::Trade) {
        switch (tradeType) {
            case FriendTradeType::TradeSend: return "UI.Puzzle.msg.ITrade";
            case FriendTradeType::TradeRecv: return "UI.Puzzle.msg.TradeMe";
            case FriendTradeType::TradeSucc: return "UI.Puzzle.msg.ITradeOver";
            case FriendTradeType::TradeRecvSucc: return "UI.Puzzle.msg.TradeMeOver";
            case FriendTradeType::TradeExpire: return "UI.Puzzle.msg.ITradeInvalid";
            case FriendTradeType::TradeRefuse: return "UI.Puzzle.msg.TradeMeRefuse";
            default: return {};
        }
    }
    if (msgType == PuzzleMsgType::Acquire || msgType == PuzzleMsgType::AcquireFromSystem) return "UI.Puzzle.msg.news";
    if (msgType == PuzzleMsgType::Send) return "UI.Puzzle.msg.news0";
    return {};
}

}  // namespace game::puzzle
