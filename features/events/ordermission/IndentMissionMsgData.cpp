/*
 * Turns the server's trade messages into typed records, chooses the text of each and puts them in
 * display order. ParseList takes a whole reply: the constructor reads each item, with "params"
 * taken by position according to the message type, and Before then sorts the result. ContentKey
 * and GetContent work from the stored fields alone and compare the source uid with the current
 * user to decide from whose side the text is told.
 */
#include "features/events/ordermission/IndentMissionMsgData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Language.h"
#include "core/UserData.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "state/Global.h"

namespace game::ordermission {

namespace {

// Without a friend manager or a matching friend the name is empty, so the message text is still
// built.
std::string FriendName(std::int64_t uid) {
    FriendMgr* friends = FriendMgr::Instance();
    std::shared_ptr<FriendData> data = friends ? friends->GetFriendByUid(uid) : nullptr;
    return data ? data->Name() : std::string();
}

}  // namespace

// ExpireTimestamp is declared before _createTimestamp and so initialised first; that is why
// "createTime" is read twice instead of reusing the field. A creation at 1000 valid for 600
// expires at 1600.
IndentMissionMsgData::IndentMissionMsgData(const Json& json)
    : MsgId(JsonUtils::GetInt(json, "msgID")),
      Type(static_cast<IndentMissionMsgType>(JsonUtils::GetInt(json, "msgType"))),
      ExpireTimestamp(JsonUtils::GetLong(json, "createTime") + JsonUtils::GetLong(json, "validTime")),
      _createTimestamp(JsonUtils::GetLong(json, "createTime")) {
    const Json& params = JsonUtils::GetJson(json, "params");
    // The message stays in the list without its params; uids and kinds keep their defaults of 0.
    if (!params.is_array()) return;
    if (Type == IndentMissionMsgType::SendProp && params.size() >= 3) {
        SourcerUid = JsonUtils::ToLong(params[0]);
        ReceiverUid = JsonUtils::ToLong(params[1]);
        SourcerPropId = JsonUtils::ToInt(params[2]);
    } else if (Type == IndentMissionMsgType::ExchangeProp && params.size() >= 5) {
        // For example [501, 1002, 1, 2, 0] is 501 offering kind 1 for kind 2 of 1002, not yet
        // answered.
        SourcerUid = JsonUtils::ToLong(params[0]);
        ReceiverUid = JsonUtils::ToLong(params[1]);
        SourcerPropId = JsonUtils::ToInt(params[2]);
        ReceiverPropId = JsonUtils::ToInt(params[3]);
        ExchangeState = static_cast<TradeSystemExchangeState>(JsonUtils::ToInt(params[4]));
    }
}

bool IndentMissionMsgData::IsSourceByMe() const { return Global::userData && SourcerUid == Global::userData->uid; }

std::string IndentMissionMsgData::ContentKey() const {
    const bool mine = IsSourceByMe();
    if (Type == IndentMissionMsgType::SendProp)
        return mine ? "UI.IndentMission.MsgList.SendFriend" : "UI.IndentMission.MsgList.SendMe";
    if (Type != IndentMissionMsgType::ExchangeProp) return {};
    switch (ExchangeState) {
        case TradeSystemExchangeState::Refuse: return "UI.IndentMission.MsgList.ExchangeFriendRefuse";
        case TradeSystemExchangeState::Accept:
            return mine ? "UI.IndentMission.MsgList.ExchangeFriendAccept" : "UI.IndentMission.MsgList.ExchangeMeAccept";
        case TradeSystemExchangeState::UnResponse:
            return mine ? "UI.IndentMission.MsgList.ExchangeFriending" : "UI.IndentMission.MsgList.ExchangeMeing";
    }
    // A state outside the enum gets here, and the empty key makes GetContent return an empty text.
    return {};
}

std::string IndentMissionMsgData::GetContent() const {
    const std::string key = ContentKey();
    if (key.empty()) return {};
    const bool mine = IsSourceByMe();
    if (Type == IndentMissionMsgType::SendProp)
        return mine ? Language::GetText(key, FriendName(ReceiverUid), SourcerPropId) : Language::GetText(key, SourcerPropId);
    // The name is that of the other party, while the kinds stay in source, receiver order whoever
    // reads the message.
    return Language::GetText(key, SourcerPropId, FriendName(mine ? ReceiverUid : SourcerUid), ReceiverPropId);
}

bool IndentMissionMsgData::Sort(const IndentMissionMsgData& msg1, const IndentMissionMsgData& msg2) {
    return msg1.MsgId != msg2.MsgId && Before(msg1, msg2);
}

bool IndentMissionMsgData::Before(const IndentMissionMsgData& msg1, const IndentMissionMsgData& msg2) {
    // Expiry is not compared with the current time, so an unanswered exchange stays on top even
    // after it has run out.
    const bool open1 = msg1.IsOpenExchange(), open2 = msg2.IsOpenExchange();
    if (open1 != open2) return open1;
    if (open1) return msg1.ExpireTimestamp > msg2.ExpireTimestamp;
    return msg1._createTimestamp > msg2._createTimestamp;
}

bool IndentMissionMsgData::ParseList(const Json& reply, std::vector<IndentMissionMsgData>& list) {
    const Json& data = JsonUtils::GetJson(reply, "data");
    // A failed reply returns before the clear, so the caller's list keeps its contents.
    if (JsonUtils::GetRequestRet(reply) != 0 || !data.is_array()) return false;
    list.clear();
    for (const Json& item : data) list.emplace_back(item);
    // The stable sort leaves messages that tie in the order the server sent them.
    std::stable_sort(list.begin(), list.end(), &IndentMissionMsgData::Before);
    return true;
}

}  // namespace game::ordermission
