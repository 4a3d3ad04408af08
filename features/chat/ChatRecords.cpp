/*
 * Builds chat messages from delivered protobuf messages and keeps the per-chat and per-room state
 * around them. A constructor reads the sender id, then the extension, which yields the sender
 * information as its result and stores the structured extra in the message on the way. The version
 * check works on that same sender information. Room ids are kept in hashed form, and trimming goes
 * through the shared record list so that ids and messages stay in step.
 */
#include "features/chat/ChatRecords.h"

#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "chat.pb.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "engine/JsonParse.h"
#include "features/chat/AdditionalChatMgr.h"
#include "features/chat/Utils.Chat.h"
#include "interface.pb.h"  // PlayerBaseData's other sources, for its overloads
#include "struct.pb.h"
#include "state/Global.h"
#include "state/Utils.RoomId.h"

ISLAND_PROCESS_STATE("PersonalChatRecord.ChatingUid", [] { game::PersonalChatRecord::ChatingUid = 0; });

namespace game {

namespace {
constexpr const char* kTag = "ChatMsg";
}

std::optional<UserId> ChatMsg::ParseUid(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Refuses signs and spaces, and with them the minus that from_chars would accept. A number too
    // large for UserId fails below, while "007" reads as 7.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    UserId value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

ChatMsg::ChatMsg(const pb::ChatMsg& pbMsg) {
    const auto uid = ParseUid(pbMsg.srcuid());
    if (!uid) throw std::invalid_argument("sender id is not a decimal user id");
    MsgID = pbMsg.id();
    senderID = *uid;
    msg = pbMsg.content();
    recordTime = pbMsg.sendtime();
    Json info = ReadExtension(pbMsg);
    location = JsonUtils::GetString(info, "location");
    // Overwrites any uid the sender put into the information, so the displayed player has the id
    // of the delivered message.
    info["uid"] = senderID;
    SenderBaseData = PlayerBaseData(info);
    SetVersionLimit(info);
}

Json ChatMsg::ReadExtension(const pb::ChatMsg& pbMsg) {
    Json info = Json::object();
    if (pbMsg.ext().empty()) return info;
    std::string error;
    const Json ext = engine::TryParseJson<Json>(pbMsg.ext(), &error);
    if (!ext.is_object()) throw std::invalid_argument("extension is not a JSON object" + (error.empty() ? "" : ": " + error));
    // Handled before the sender information, so an extra survives even when that information
    // cannot be read.
    if (const Json& append = JsonUtils::GetJson(ext, "append"); append.is_object()) {
        appendJson = append.dump();
        extraInfo = AdditionalChatMgr::CreateExtraInfo(append);
    }
    const std::string scrambled = JsonUtils::GetString(ext, "ext");
    if (scrambled.empty()) return info;
    try {
        Json parsed = engine::TryParseJson<Json>(Utils::DecodeChatData(scrambled), &error);
        if (parsed.is_object()) return parsed;
        KTDebug::LogWarning(kTag, "sender info is not a JSON object: " + error);
    } catch (const std::exception& e) {
        KTDebug::LogWarning(kTag, std::string("sender info does not unscramble: ") + e.what());
    }
    return info;
}

void ChatMsg::SetVersionLimit(const Json& json) {
    const std::string version = JsonUtils::GetString(json, "version");
    if (version.empty()) {
        _isVersionLimited = false;
        return;
    }
    const auto order = Utils::CompareVersions(version, Global::Version());
    // An order that cannot be determined counts as newer. With the client at 2.0.0, a message from
    // 2.1.0 is limited and one from 2.0.0 is not.
    _isVersionLimited = !order || *order > 0;
}

UnionChatMsg::UnionChatMsg(const pb::ChatMsg& pbMsg) : RoomChatMsg(pbMsg) {
    // The base constructor does not keep the sender information, so the extension is read a second
    // time for the position.
    Json info = ReadExtension(pbMsg);
    position = JsonUtils::GetInt(info, "position", 0);
}

void PersonalChatRecord::RefreshByNewMsg(const ChatMsg& message, UserId selfUid) {
    if (message.senderID == selfUid) return;
    // Assigned rather than only set, so a message arriving while its sender's window is open also
    // clears an earlier mark.
    hasNew = ChatingUid != message.senderID;
}

void ChatRoomInfo::ChangeRoom(std::string_view roomId) {
    RoomId = Utils::GetMD5RoomId(roomId);
    // A join belongs to one room, so the new one starts as not joined. Messages already held are
    // left alone.
    isJoinSucc = false;
}

bool ChatRoomInfo::MatchRoomId(std::string_view roomId) const {
    return RoomId == roomId || RoomId == Utils::GetMD5RoomId(roomId);
}

std::shared_ptr<RoomChatMsg> ChatRoomInfo::GetLastMsg(bool onlyNormalMsg) const {
    if (msgs.empty()) return std::make_shared<RoomChatMsg>();
    if (!onlyNormalMsg) return msgs.back();
    for (auto it = msgs.rbegin(); it != msgs.rend(); ++it)
        if (!(*it)->isSystem && !(*it)->HasExtra()) return *it;
    return std::make_shared<RoomChatMsg>();
}

void ChatRoomInfo::CleanByLimit(int count) {
    if (count < 0 || MsgCount() <= count) return;
    // With 120 messages and a count of 100, the first 20 go and their ids are forgotten with them;
    // a count of 0 empties the list.
    RemoveRange(0, MsgCount() - count);
}

}  // namespace game
