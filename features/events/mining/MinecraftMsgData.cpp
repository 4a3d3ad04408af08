/*
 * Turns one trade message from the server's JSON into fields, a line of text and a place in the
 * list. The constructor settles the type first, because the type decides how the params array is
 * read. GetContent and Sort then work from the stored fields; the text also depends on which side
 * of the trade the local user is on.
 */
#include "features/events/mining/MinecraftMsgData.h"

#include <tuple>

#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/Utils.Text.h"
#include "core/KTDebug.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "state/Global.h"

namespace game::mining {

namespace {

constexpr int kNameLength = 5;

// Gives an empty name when the friend manager or the friend is missing, so the message text is
// still built, with a gap where the name goes.
std::string FriendName(UserId uid) {
    FriendMgr* friends = FriendMgr::Instance();
    const std::shared_ptr<FriendData> data = friends ? friends->GetFriendByUid(uid) : nullptr;
    if (!data) return {};
    const auto language = LanguageController::Instance();
    return Utils::ShortenNick(data->Name(), kNameLength, !language || language->IsCurrentAlphabeticLanguage());
}

// A pattern that does not fit its arguments is logged and shown unfilled, so one bad translation
// does not stop the row from getting its text.
template <class... A>
std::string Fill(const char* key, const A&... args) {
    const std::string pattern = Language::GetText(key);
    try {
        return StringUtils::Format(pattern, args...);
    } catch (const std::exception& e) {
        KTDebug::LogException("MinecraftMsgData", e);
        return pattern;
    }
}

}  // namespace

MinecraftMsgData::MinecraftMsgData(const Json& json)
    : MsgId(JsonUtils::GetInt(json, "msgID")),
      Type(static_cast<MinecraftMsgType>(JsonUtils::GetInt(json, "msgType"))),
      ExpireTimestamp(JsonUtils::GetLong(json, "createTime") + JsonUtils::GetLong(json, "validTime")),
      _createTimestamp(JsonUtils::GetLong(json, "createTime")) {
    const Json& params = JsonUtils::GetJson(json, "params");
    // With params missing or too short for the type, the ids keep their defaults of 0.
    if (!params.is_array()) return;
    auto at = [&params](std::size_t i) { return JsonUtils::ToLong(params[i]); };
    if (Type == MinecraftMsgType::SendProp && params.size() >= 3) {
        SourcerUid = at(0);
        ReceiverUid = at(1);
        // Stored one higher than sent: index 2 becomes 3, and GetContent prints it as it stands.
        // The offer branch below keeps raw indices, and GetContent adds the 1 there.
        SourcerPropId = static_cast<std::int32_t>(at(2)) + 1;
    } else if (Type == MinecraftMsgType::ExchangeProp && params.size() >= 5) {
        SourcerUid = at(0);
        ReceiverUid = at(1);
        SourcerPropId = static_cast<std::int32_t>(at(2));
        ReceiverPropId = static_cast<std::int32_t>(at(3));
        ExchangeState = static_cast<TradeSystemExchangeState>(at(4));
    }
}

bool MinecraftMsgData::IsSourceByMe() const { return Global::userData && SourcerUid == Global::userData->uid; }

std::string MinecraftMsgData::GetContent() const {
    const bool mine = IsSourceByMe();
    if (Type == MinecraftMsgType::SendProp) {
        if (mine) return Fill("UI.Minecraft.MsgList.SendFriend", FriendName(ReceiverUid), SourcerPropId);
        return Fill("UI.Minecraft.MsgList.SendMe", SourcerPropId);
    }
    if (Type != MinecraftMsgType::ExchangeProp) return {};
    const char* key = nullptr;
    switch (ExchangeState) {
        case TradeSystemExchangeState::UnResponse:
            key = mine ? "UI.Minecraft.MsgList.ExchangeFriending" : "UI.Minecraft.MsgList.ExchangeMeing";
            break;
        case TradeSystemExchangeState::Accept:
            key = mine ? "UI.Minecraft.MsgList.ExchangeFriendAccept" : "UI.Minecraft.MsgList.ExchangeMeAccept";
            break;
        case TradeSystemExchangeState::Refuse: key = "UI.Minecraft.MsgList.ExchangeFriendRefuse"; break;
        default: return {};
    }
    // All three states pass the same arguments in the same order, so their patterns must share it:
    // source's piece, other player, receiver's piece.
    return Fill(key, SourcerPropId + 1, FriendName(OtherUid()), ReceiverPropId + 1);
}

bool MinecraftMsgData::Sort(const MinecraftMsgData& a, const MinecraftMsgData& b) {
    auto key = [](const MinecraftMsgData& m) {
        // Negated so that later times sort first: waiting offers expiring at 500 and 900 get keys
        // (0, -500) and (0, -900), and 900 leads.
        return std::tuple(m.IsWaiting() ? 0 : 1, -(m.IsWaiting() ? m.ExpireTimestamp : m._createTimestamp));
    };
    return key(a) < key(b);
}

}  // namespace game::mining
