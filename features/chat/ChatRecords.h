#pragma once
// The chat's records once a message has arrived: one message (ChatMsg, RoomChatMsg,
// UnionChatMsg), the messages of one private chat or one room with their ids
// (ChatMsgRecords, PersonalChatRecord, ChatRoomInfo), and the payloads of
// "MyFriendNewMsg" (NewMsgInfo, NewPrivateMsgInfo).
//
// A message's extension ("Ext") is JSON: "ext" holds the sender's information,
// scrambled (Utils.Chat.h), and "append" an optional structured extra. The sender
// information is whatever the sender claims: it is display data only.

#include <cstdint>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonUtils.h"
#include "core/PlayerBaseData.h"
#include "core/UserId.h"

namespace pb {
class ChatMsg;
}

namespace game {

class ExtraInfo;

// MyChatMgr.RoomType.
enum class ChatRoomType : std::int32_t { None = 0, Private = 1, Global = 2, Union = 3 };

class ChatMsg {
public:
    // An empty message: no text, no extra, a blank sender.
    ChatMsg() = default;
    // From a delivered message. Throws std::invalid_argument when `SrcUID` is not a
    // decimal user id or a non-empty `Ext` is not a JSON object; a sender information
    // that does not unscramble or parse leaves the sender blank (logged).
    explicit ChatMsg(const pb::ChatMsg& pbMsg);
    virtual ~ChatMsg() = default;

    UserId senderID = 0;
    std::string msg;
    std::int64_t recordTime = 0;
    bool isSystem = false;
    // The extension's "append" object as JSON text, empty without one. The extras'
    // records are built from it by the extras' own code.
    std::string appendJson;
    // The extra read from "append" when it is one of the known kinds (ChatExtras.h).
    std::shared_ptr<ExtraInfo> extraInfo;
    std::string location;
    PlayerBaseData SenderBaseData;
    std::uint64_t MsgID = 0;
    bool _isVersionLimited = false;

    bool HasExtra() const { return !appendJson.empty(); }
    bool NeedIgnore() const { return _isVersionLimited; }
    // Version-limited when the sender information's "version" is newer than this
    // client (Global::Version); a "version" that is not a dotted number counts as newer.
    void SetVersionLimit(const Json& json);

    // A decimal user id that fits 32 bits; nothing for any other text.
    static std::optional<UserId> ParseUid(std::string_view text);

protected:
    // The sender information of the extension (empty object when absent).
    Json ReadExtension(const pb::ChatMsg& pbMsg);
};

class RoomChatMsg : public ChatMsg {
public:
    RoomChatMsg() = default;
    explicit RoomChatMsg(const pb::ChatMsg& pbMsg) : ChatMsg(pbMsg) {}
};

class UnionChatMsg : public RoomChatMsg {
public:
    UnionChatMsg() = default;
    explicit UnionChatMsg(const pb::ChatMsg& pbMsg);

    std::int32_t position = 0;
};

template <class T>
class ChatMsgRecords {
public:
    static constexpr std::size_t ReservedMessages = 100;

    ChatMsgRecords() {
        msgs.reserve(ReservedMessages);
        msgIds.reserve(ReservedMessages);
    }
    virtual ~ChatMsgRecords() = default;

    UserId Uid() const { return BaseData.Uid; }
    int MsgCount() const { return static_cast<int>(msgs.size()); }
    std::vector<std::shared_ptr<T>>& GetAllMsgs() { return msgs; }
    const std::vector<std::shared_ptr<T>>& GetAllMsgs() const { return msgs; }

    // False for a message whose non-zero id is already held; id 0 is always taken.
    bool AddNewMsg(std::shared_ptr<T> message) {
        if (!message) return false;
        if (message->MsgID != 0) {
            for (std::uint64_t id : msgIds)
                if (id == message->MsgID) return false;
            msgIds.push_back(message->MsgID);
        }
        msgs.push_back(std::move(message));
        return true;
    }
    // A new empty message when the index is out of range.
    std::shared_ptr<T> GetMsg(int index) const {
        if (index < 0 || index >= MsgCount()) return std::make_shared<T>();
        return msgs[static_cast<std::size_t>(index)];
    }
    void RemoveAt(int index) {
        if (index < 0 || index >= MsgCount()) return;
        ForgetId(msgs[static_cast<std::size_t>(index)]->MsgID);
        msgs.erase(msgs.begin() + index);
    }
    // The range is clipped to the list.
    void RemoveRange(int index, int count) {
        if (index < 0 || count <= 0 || index >= MsgCount()) return;
        const int end = std::min(MsgCount(), index + count);
        for (int i = index; i < end; ++i) ForgetId(msgs[static_cast<std::size_t>(i)]->MsgID);
        msgs.erase(msgs.begin() + index, msgs.begin() + end);
    }
    void CleanUpMsg() {
        msgs.clear();
        msgIds.clear();
    }

    PlayerBaseData BaseData;
    std::vector<std::shared_ptr<T>> msgs;
    std::vector<std::uint64_t> msgIds;

private:
    void ForgetId(std::uint64_t id) {
        if (id == 0) return;
        for (auto it = msgIds.begin(); it != msgIds.end(); ++it) {
            if (*it == id) {
                msgIds.erase(it);
                return;
            }
        }
    }
};

class PersonalChatRecord : public ChatMsgRecords<ChatMsg> {
public:
    // The partner the private chat window shows, 0 while it is closed; the window sets it.
    static inline UserId ChatingUid = 0;

    PersonalChatRecord() = default;
    explicit PersonalChatRecord(const PlayerBaseData& partner) { BaseData = partner; }

    // A message from the partner marks the chat new unless the window shows it; the
    // player's own messages leave the mark.
    void RefreshByNewMsg(const ChatMsg& message, UserId selfUid);
    void RefreshByFriendData(const PlayerBaseData& partner) { BaseData = partner; }

    bool hasNew = false;
};

class ChatRoomInfo : public ChatMsgRecords<RoomChatMsg> {
public:
    ChatRoomInfo() = default;
    explicit ChatRoomInfo(std::string_view roomId) { ChangeRoom(roomId); }

    void ChangeRoom(std::string_view roomId);
    // The stored id, or the stored form of `roomId`, equals it.
    bool MatchRoomId(std::string_view roomId) const;
    // The last message; with `onlyNormalMsg` the last that is neither a system message
    // nor carries an extra. A new empty message when there is none.
    std::shared_ptr<RoomChatMsg> GetLastMsg(bool onlyNormalMsg) const;
    // Drops the oldest messages beyond `count`.
    void CleanByLimit(int count);

    std::string RoomId;
    bool isJoinSucc = false;
};

class NewMsgInfo {
public:
    NewMsgInfo(ChatRoomType roomType, std::shared_ptr<ChatMsg> message) : type(roomType), msg(std::move(message)) {}
    virtual ~NewMsgInfo() = default;

    ChatRoomType type;
    std::shared_ptr<ChatMsg> msg;
};

class NewPrivateMsgInfo : public NewMsgInfo {
public:
    NewPrivateMsgInfo(UserId partner, std::shared_ptr<ChatMsg> message, bool isNew)
        : NewMsgInfo(ChatRoomType::Private, std::move(message)), uid(partner), isNewFriendRecord(isNew) {}
    // A partner given as decimal text; 0 when it is not one.
    NewPrivateMsgInfo(std::string_view partner, std::shared_ptr<ChatMsg> message, bool isNew)
        : NewPrivateMsgInfo(ChatMsg::ParseUid(partner).value_or(0), std::move(message), isNew) {}

    UserId uid;
    bool isNewFriendRecord;
};

}  // namespace game
