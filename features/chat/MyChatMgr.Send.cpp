// What the player sends: the messages with their extension, the ban, and the reports.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "assets/TopTip.h"
#include "chat.pb.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/WWWForm.h"
#include "engine/Clock.h"
#include "features/chat/ChatPeers.h"
#include "features/chat/ChatReportData.h"
#include "features/chat/MyChatMgr.h"
#include "features/chat/MyChatSocket.h"
#include "features/chat/Utils.Chat.h"
#include "features/social/FriendMgr.h"
#include "features/social/UserCardData.h"
#include "net/Utils.Report.h"
#include "state/Global.h"

namespace game {

// ---- sending ----

namespace {
// Refuses a line over the limit with a tip; nothing of it goes out.
bool RefusedAsTooLong(const std::string& chatMsg) {
    // The limit counts UTF-8 bytes, not characters: 2000 bytes pass and 2001 are refused. With
    // three-byte characters, 666 of them (1998 bytes) still fit and 667 (2001 bytes) do not.
    if (chatMsg.size() <= MyChatMgr::MaxContentBytes) return false;
    KTDebug::LogWarning(MyChatMgr::Tag, "chat line refused: " + std::to_string(chatMsg.size()) + " bytes");
    const std::string key = MyChatMgr::TooLongTipKey;
    // The English sentence is shown when the language table lacks the key, so the player gets a
    // tip either way.
    TopTip::ShowTopTip(Language::ContainsKey(key) ? Language::GetText(key) : "The message is too long to send.", 2);
    return true;
}
}  // namespace

// Builds two layers of JSON: the sender's details are dumped to text, scrambled and stored as the
// string "ext", while the extra stays beside it as a readable object under "append".
std::string MyChatMgr::InitExtraMsg(const PlayerBaseData& userInfo, std::int32_t sexType, const std::string& location,
                                    std::int32_t position, const Json* appendJson, const std::string& limitVersion) {
    Json info = Json::object();
    info["name"] = userInfo.Name;
    info["fbpic"] = userInfo.HeadUrl();
    info["star"] = userInfo.StarNum;
    // Only 0 gives "m"; every other value gives "f". ProcessMsg passes 1 while the sex is unknown,
    // so such a sender goes out as "f".
    info["sex"] = sexType == 0 ? "m" : "f";
    info["avatarFrame"] = userInfo.HeadFrameId;
    if (!location.empty()) info["location"] = location;
    info["position"] = std::max(position, 0);
    if (!limitVersion.empty()) info["version"] = limitVersion;
    Json top = Json::object();
    // Escaped to ASCII, so the scrambled units stay below 0x80.
    top["ext"] = Utils::EncodeChatData(info.dump(-1, ' ', true));
    // An extra that is null or not a JSON object is left out without a log line, and the message
    // still goes out.
    if (appendJson && appendJson->is_object()) top["append"] = *appendJson;
    return top.dump(-1, ' ', true);
}

std::string MyChatMgr::ProcessMsg(const Json* appendJson, const std::string& limitVersion) const {
    IChatUnion& unions = Services::Get<IChatUnion>();
    std::int32_t position = 0;
    if (unions.IsHaveUnion()) {
        position = unions.OwnPosition();
        // Inside a union the position is forced into 1 to 4, with 4 for whatever falls outside: 0
        // and 7 both become 4, 2 stays 2. A player without a union keeps 0, so the two cases stay
        // distinct.
        if (position <= 0 || position > 4) position = 4;
    }
    std::shared_ptr<PlayerBaseData> self = Global::userData ? Global::userData->BaseData() : nullptr;
    const std::string location =
        Global::userData && Global::userData->userCardData ? Global::userData->userCardData->Location() : std::string();
    // Missing user data does not stop the message: default player data, an empty location and sex
    // 1 take its place.
    return InitExtraMsg(self ? *self : PlayerBaseData(), sex.value_or(1), location, position, appendJson, limitVersion);
}

void MyChatMgr::SendMessageRoom(RoomType roomType, const std::string& chatMsg, const Json* append,
                                const std::string& limitVersion) {
    // The line is dropped silently unless the server has confirmed the room, since the flag is set
    // in OnRoomEntered and not when the join is requested.
    if (!IsJoinRoomSucc(roomType) || !_socket) return;
    if (RefusedAsTooLong(chatMsg)) return;
    const std::string roomId = GetRoomId(roomType);
    // Stands after every refusal, so a line that was turned away is not reported.
    TlogReport(chatMsg, roomType, roomId);
    pb::ChatMsg msg;
    msg.set_type(pb::MSG_TYPE_TXT);
    msg.set_ftype(pb::FORWARD_TYPE_ROOM);
    msg.set_srcuid(std::to_string(SelfUid()));
    msg.set_target(roomId);
    msg.set_content(chatMsg);
    msg.set_ext(ProcessMsg(append, limitVersion));
    _socket->SendMsg(msg);
}

void MyChatMgr::SendMessagePersonal(const std::string& chatMsg, UserId uid, const Json* append,
                                    const std::string& limitVersion) {
    const FriendMgr* friends = FriendMgr::Instance();
    // Only friends from outside the union list can be written to, the same test
    // HandlePrivateMessage applies to incoming senders.
    if (!friends || !friends->HasFriendExceptUnion(uid)) return;
    if (RemainSecond() > 0) {
        TopTip::ShowTopTip(BannerReason, 2);
        return;
    }
    if (!_socket) return;
    if (RefusedAsTooLong(chatMsg)) return;
    TlogReport(chatMsg, RoomType::Private, std::to_string(uid));
    // Looks at the chat as it stands before this line goes out, to tell an answer from a first
    // approach.
    ReportChat(uid);
    pb::ChatMsg msg;
    msg.set_type(pb::MSG_TYPE_TXT);
    msg.set_ftype(pb::FORWARD_TYPE_USER);
    msg.set_srcuid(std::to_string(SelfUid()));
    msg.set_target(std::to_string(uid));
    msg.set_content(chatMsg);
    msg.set_ext(ProcessMsg(append, limitVersion));
    _socket->SendMsg(msg);
}

// ---- ban ----

void MyChatMgr::SetBanner(const Json& json) {
    const Json& banner = JsonUtils::GetJson(json, "banner");
    // An array in place of the object means that there is no ban; a length of 0 makes RemainSecond
    // return 0.
    if (banner.is_array()) {
        _banLength = 0;
        return;
    }
    // The ban is kept as a start time and a length, so "expire" counts seconds from the arrival of
    // this data and is not a point in time.
    _banStartMicros = engine::Clock::Current().UtcNowMicros();
    _banLength = JsonUtils::GetInt(banner, "expire", 0);
    BannerReason = JsonUtils::GetString(banner, "BanSpeakReason", "");
}

std::int64_t MyChatMgr::RemainSecond() const {
    if (_banLength == 0) return 0;
    const std::int64_t elapsed = (engine::Clock::Current().UtcNowMicros() - _banStartMicros) / 1'000'000;
    // Whole seconds only: with a length of 600 and 90.7 s gone, elapsed is 90 and 510 is returned.
    // Once the ban has run out the result turns negative, which is why callers test for greater
    // than 0.
    return _banLength - elapsed;
}

// ---- reports ----

void MyChatMgr::TlogReport(const std::string& chatStr, RoomType roomType, const std::string& puid) {
    if (chatStr.empty()) return;
    auto form = std::make_shared<WWWForm>();
    form->AddField("type", "chat");
    // Only union lines carry a subtype; a private line is told apart by its absence.
    if (roomType == RoomType::Union) form->AddField("subType", "family");
    form->AddField("context", chatStr);
    if (!puid.empty()) form->AddField("puid", puid);
    Utils::Report(form, [](const std::shared_ptr<Json>& reply) {
        // Read for the log only; nothing depends on it.
        if (reply) KTDebug::LogInfo(Tag, "chat report ret " + std::to_string(JsonUtils::GetRequestRet(*reply)));
    });
}

void MyChatMgr::ReportChat(UserId fuid) {
    // The third argument is 2 when the chat in memory holds a message from the friend, otherwise
    // 1.
    ReportHelper::ReportToDataCenter(
        std::make_shared<ChatReportData>(SelfUid(), fuid, HasOtherSendInPersonalMsg(fuid) ? 2 : 1, 1));
}

}  // namespace game
