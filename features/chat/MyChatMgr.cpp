/*
 * Moves each delivered message from the socket hooks into a room or a private chat, and tells the
 * views by event. OnRecvMessage validates and routes it, UpdateAck notes its id, and HeartbeatBody
 * later carries that id to the server. Private messages need the friend list, so they wait in
 * _pendingPrivate until Update can hand them on. A login comes before everything else: it loads
 * the history once and enters the rooms again. The room flags, cleared on each disconnection and
 * login and set again by OnRoomEntered, decide whether room messages may be sent.
 */
#include "features/chat/MyChatMgr.h"

#include <algorithm>
#include <filesystem>

#include "chat.pb.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IFeatureQueries.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/Utils.Time.h"
#include "engine/Application.h"
#include "engine/Sleep.h"
#include "features/chat/ChatHistory.h"
#include "features/chat/ChatPeers.h"
#include "features/chat/MyChatSocket.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/SocialPeers.h"
#include "state/Global.h"
#include "state/NewDays.h"

namespace game {

// What the lower layers and the friend list ask of the chat.
class MyChatMgr::Provider final : public IChat, public ISocialChat {
public:
    explicit Provider(MyChatMgr& mgr) : mgr_(mgr) {}
    std::optional<std::int32_t> PlayerSex() override { return mgr_.sex; }
    bool HasNewChat() override { return mgr_.HasNewChat(); }
    std::optional<std::int32_t> sex() override { return mgr_.sex; }
    void SetSex(std::int32_t value) override { mgr_.sex = value; }
    void CleanSomeMsgRecord() override { mgr_.CleanSomeMsgRecord(); }

private:
    // A plain reference that does not keep the manager alive, so the provider must not be called
    // after the manager is destroyed.
    MyChatMgr& mgr_;
};

MyChatMgr::MyChatMgr() = default;
MyChatMgr::~MyChatMgr() = default;

UserId MyChatMgr::SelfUid() const {
    // Once the chat has started the pinned id is used, so that messages are still sorted by the
    // player they were meant for. Before that the signed-in player is asked for, and 0 stands for
    // nobody.
    if (_selfUid) return *_selfUid;
    return Global::userData ? Global::userData->uid : 0;
}

bool MyChatMgr::FriendListBack() const {
    const FriendMgr* friends = FriendMgr::Instance();
    // No friend manager counts as a list that has not arrived, so private messages wait instead of
    // being judged against missing friends.
    return friends && friends->IsFriendDataBack();
}

void MyChatMgr::OnAwake() {
    ApplyBuildKey();
    _provider = std::make_shared<Provider>(*this);
    Services::Provide<IChat>(std::static_pointer_cast<IChat>(_provider), this);
    Services::Provide<ISocialChat>(std::static_pointer_cast<ISocialChat>(_provider), this);
    EventCenter::AddListener(EventNames::Logout, {this, &MyChatMgr::OnLogout}, WhileLoggedIn());
    EventCenter::AddListener(EventNames::FriendListChanged, {this, &MyChatMgr::OnFriendRefresh}, WhileLoggedIn());
    EventCenter::AddListener(EventNames::RefreshFriendStatus, {this, &MyChatMgr::OnFriendRefresh}, WhileLoggedIn());
}

void MyChatMgr::OnDestroyed() {
    WriteChatRecords();
    _socket.reset();
    IsChatLoginSucc = false;
}

// Drops the chats without writing them, so whatever should survive must be in the history file by
// now; OnLogout writes it. The socket is left alone.
void MyChatMgr::ClearDataAndStatus() {
    IsChatLoginSucc = false;
    IsUnionChating = false;
    sex.reset();
    _ackList.clear();
    _personalChats.clear();
    _rooms.clear();
    _pendingPrivate.clear();
    _banStartMicros = 0;
    _banLength = 0;
    BannerReason.clear();
    // The list in memory is empty now, so the next successful login has to read the file and not
    // write over it.
    _historyRead = false;
    _selfUid.reset();
}

void MyChatMgr::OnLogout(const ::pb::LoginType&) {
    WriteChatRecords();
    if (_socket) _socket->Disconnect();
}

void MyChatMgr::OnApplicationQuit() {
    if (engine::Application::isEditor()) return;
    WriteChatRecords();
    if (_socket) _socket->Disconnect();
}

void MyChatMgr::OnApplicationPause(bool paused) {
    // A paused mobile app can be ended by the system without a quit callback, so the chats are
    // written as soon as it goes to the background.
    if (paused) WriteChatRecords();
}

void MyChatMgr::OnFriendRefresh() { RefreshRecordFriendData(); }

// ---- socket hooks ----

void MyChatMgr::OnDisconnected() {
    WriteChatRecords();
    IsChatLoginSucc = false;
    // Only the flags fall. The rooms and their messages stay, so OnLoginResult knows what to enter
    // again.
    for (auto& [type, room] : _rooms) room->isJoinSucc = false;
}

void MyChatMgr::OnLoginResult(bool success) {
    IsChatLoginSucc = success;
    if (!success) {
        KTDebug::LogWarning(Tag, "chat login refused; another attempt in 5 s");
        // A refused login ends here: no history is read and no room entered until a later attempt
        // succeeds.
        if (_socket) StartRoutine(_socket->Login(LoginRetrySeconds));
        return;
    }
    // The file is read at the session's first login only: later the list in memory is
    // the file plus all that arrived since, which a re-read would drop (a reset followed
    // by refused logins leaves nothing written) and an open chat would no longer see.
    if (_historyRead)
        WriteChatRecords();
    else
        ReadChatRecords();
    // Every login is a new connection, also one the heartbeat replaced without a
    // disconnection: the server has it in no room, so each room is entered again.
    for (auto& [type, room] : _rooms) room->isJoinSucc = false;
    // JoinRoom returns at once for a known room whose flag is still set, so the flags have to be
    // cleared before rooms are requested again.
    Services::Get<IChatUnion>().JoinUnionChatRoom();
    // The union room is left out because the union side was just asked to join it; the other rooms
    // are requested here by their stored ids.
    if (_socket)
        for (const auto& [type, room] : _rooms)
            if (type != RoomType::Union) _socket->JoinRoom(room->RoomId, pb::ROOM_TYPE_PERMANENT);
}

void MyChatMgr::OnRoomEntered(const std::string& roomId) {
    for (auto& [type, room] : _rooms) {
        // Compares the stored id exactly, which works because the join requests send that same
        // stored form. A confirmation for a room no longer held is ignored.
        if (room->RoomId != roomId) continue;
        room->isJoinSucc = true;
        EventCenter::Invoke(EventNames::ChatJoinRoomSucc, type);
        return;
    }
}

void MyChatMgr::OnRoomLeft(const std::string& roomId) {
    const RoomType type = GetRoomType(roomId);
    // The room goes together with its messages. An unknown id gives None, so it cannot remove the
    // union room by mistake.
    _rooms.erase(type);
}

// ---- receiving ----

void MyChatMgr::OnRecvMessage(const pb::ChatMsg& message) {
    try {
        // This record serves only as a check and is thrown away; the handlers build their own. A
        // message that fails to parse or is to be ignored returns before UpdateAck, so it is not
        // acknowledged.
        const ChatMsg record(message);
        if (record.NeedIgnore()) {
            KTDebug::LogInfo(Tag, "OnRecvMessage Ingore " + std::to_string(record.MsgID));
            return;
        }
    } catch (const std::invalid_argument& e) {
        KTDebug::LogWarning(Tag, std::string("message dropped: ") + e.what());
        return;
    }
    // A text over the limit is acknowledged, so that it is not delivered again, and kept
    // nowhere.
    const bool tooLong = message.content().size() > MaxContentBytes;
    if (tooLong) KTDebug::LogWarning(Tag, "message dropped: its text has " + std::to_string(message.content().size()) + " bytes");
    switch (message.ftype()) {
        case pb::FORWARD_TYPE_ROOM: {
            const ChatRoomInfo* room = GetRoom(RoomType::Union);
            // A message for a room other than the current union room is neither stored nor
            // acknowledged.
            if (!room || !room->MatchRoomId(message.target())) return;
            UpdateAck(RoomType::Union, message.id());
            if (!tooLong) HandleUnionMessage(message);
            return;
        }
        case pb::FORWARD_TYPE_USER:
            if (!ChatMsg::ParseUid(message.target())) {
                KTDebug::LogWarning(Tag, "message dropped: target is not a decimal user id");
                return;
            }
            if (!tooLong) HandlePrivateMessage(message);
            // Reached whatever HandlePrivateMessage decided: a message that waits for the friend
            // list, comes from a stranger or is a duplicate is acknowledged too.
            UpdateAck(RoomType::Private, message.id());
            return;
        default:
            return;
    }
}

void MyChatMgr::UpdateAck(RoomType type, std::uint64_t id) {
    if (type == RoomType::None) return;
    // The first acknowledgement makes three slots (0 + 3), and later calls find size 3 and leave
    // it. The slot is the type's value minus 1, which is why None has to be turned away above.
    if (_ackList.size() <= 2) _ackList.resize(_ackList.size() + 3);
    Ack& ack = _ackList[static_cast<std::size_t>(type) - 1];
    ack.FType = type == RoomType::Private ? pb::FORWARD_TYPE_USER : type == RoomType::Union ? pb::FORWARD_TYPE_ROOM : pb::FORWARD_TYPE_INIT;
    // Private chats are not kept in _rooms, so for them the source is normally an empty string.
    ack.Src = GetRoomId(type);
    // One id is kept per type, and a new one replaces it: after messages 41 and 42 the next
    // heartbeat names 42 alone.
    ack.ID = id;
}

std::string MyChatMgr::HeartbeatBody() const {
    pb::HeartbeatReq req;
    // The list is read and not emptied, so each heartbeat repeats the latest ids. Slots not used
    // yet go out with their default values.
    for (const Ack& ack : _ackList) {
        pb::MsgAck& out = *req.add_acklist();
        out.set_ftype(static_cast<pb::FORWARD_TYPE>(ack.FType));
        out.set_src(ack.Src);
        out.set_id(ack.ID);
    }
    return req.SerializeAsString();
}

void MyChatMgr::HandleUnionMessage(const pb::ChatMsg& message) {
    const auto it = _rooms.find(RoomType::Union);
    if (it == _rooms.end()) return;
    ChatRoomInfo& room = *it->second;
    auto record = std::make_shared<UnionChatMsg>(message);
    const std::shared_ptr<RoomChatMsg> last = room.GetLastMsg(false);
    const auto* lastUnion = dynamic_cast<const UnionChatMsg*>(last.get());
    // An empty room, or a last record of another type, counts as time 0, so the first message of a
    // room gets a time line.
    const std::int64_t lastTime = lastUnion && room.MsgCount() > 0 ? lastUnion->recordTime : 0;
    // With the last record at 1000, a message at 1060 gets no time line (a gap of 60) and one at
    // 1061 does.
    if (record->recordTime - lastTime > TimeItemGapSeconds) {
        auto timeItem = std::make_shared<UnionChatMsg>();
        timeItem->isSystem = true;
        // Today's messages show only the hour and minute; older ones carry the month and day as
        // well.
        timeItem->msg = NewDays::IsTodayForTimestamp(record->recordTime) ? Utils::FormatHHMMData(record->recordTime)
                                                                         : Utils::FormatMMDDHHMMDate(record->recordTime);
        // A duplicate goes with its time line: both are checked before either is kept.
        for (std::uint64_t id : room.msgIds)
            if (record->MsgID != 0 && id == record->MsgID) return;
        // Each record the room gains is told: an open view adds a row per event.
        if (room.AddNewMsg(timeItem))
            EventCenter::Invoke(EventNames::ChatNewMsg,
                                std::shared_ptr<NewMsgInfo>(std::make_shared<NewMsgInfo>(RoomType::Union, timeItem)));
    }
    // Catches the duplicate that came within the gap, where the loop above did not run; no event
    // is sent for it.
    if (!room.AddNewMsg(record)) return;
    // Trims once, after both the time line and the message are in, so the limit covers the two
    // together.
    room.CleanByLimit(UNION_ROOM_LIMIT);
    Services::Get<IChatUnion>().LogUnionChat(record->recordTime);
    EventCenter::Invoke(EventNames::ChatNewMsg, std::shared_ptr<NewMsgInfo>(std::make_shared<NewMsgInfo>(RoomType::Union, record)));
}

void MyChatMgr::HandlePrivateMessage(const pb::ChatMsg& message) {
    if (!FriendListBack()) {
        // Queues a copy, because the caller's message need not outlive this call. Update sleeps
        // while the queue is empty, so it has to be woken or the message would stay there.
        _pendingPrivate.push_back(std::make_shared<pb::ChatMsg>(message));
        engine::Wake(*this);
        return;
    }
    const UserId self = SelfUid();
    const auto sender = ChatMsg::ParseUid(message.srcuid());
    const auto target = ChatMsg::ParseUid(message.target());
    if (!sender || !target) return;
    FriendMgr* friends = FriendMgr::Instance();
    // The chat belongs to the other side, whoever wrote. For player 7, a message from 9 to 7 and
    // one from 7 to 9 both land in the chat with 9. Only a foreign sender has to be a friend; the
    // player's own lines skip that test.
    std::int32_t partner = *sender;
    if (partner == self) {
        partner = *target;
    } else if (!friends->HasFriendExceptUnion(partner)) {
        return;
    }
    std::shared_ptr<PersonalChatRecord> chat = GetPersonalChatByUID(partner);
    const bool isNew = !chat;
    if (isNew) {
        const auto data = friends->GetFriendByUid(partner);
        // A partner without friend data gets a bare entry with just the id, so the player's own
        // line to them can still be kept.
        chat = std::make_shared<PersonalChatRecord>(data && data->BaseData() ? *data->BaseData() : PlayerBaseData(partner, {}, {}));
    }
    auto record = std::make_shared<ChatMsg>(message);
    // Returns before the list is touched: a duplicate neither moves its chat to the top nor raises
    // an event, and a new chat whose message is refused is never listed.
    if (!chat->AddNewMsg(record)) return;
    // Erase and insert together move the chat to the front, which keeps the list ordered by latest
    // message. For a new chat the erase finds nothing.
    std::erase(_personalChats, chat);
    _personalChats.insert(_personalChats.begin(), chat);
    // Comes before the events, so listeners find the chat already refreshed and in its new place.
    chat->RefreshByNewMsg(*record, self);
    EventCenter::Invoke(EventNames::ChatNewMsg,
                        std::shared_ptr<NewMsgInfo>(std::make_shared<NewPrivateMsgInfo>(partner, record, isNew)));
    // The friends' entrance shows the unread chat on its notice.
    if (chat->hasNew) EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string("friend"));
}

void MyChatMgr::Update() {
    if (_pendingPrivate.empty()) {
        engine::SleepUntilWoken(*this);  // until a message waits for the friend list
        return;
    }
    if (!FriendListBack()) return;
    // Holds the message itself, so it stays alive after leaving the queue. One message is handled
    // per call: three waiting messages take three updates, oldest first.
    const std::shared_ptr<pb::ChatMsg> next = _pendingPrivate.front();
    _pendingPrivate.pop_front();
    HandlePrivateMessage(*next);
}

// ---- rooms ----

ChatRoomInfo* MyChatMgr::GetRoom(RoomType type) const {
    // The pointer is borrowed from the map. It dangles once OnRoomLeft erases the room or JoinRoom
    // replaces it, so it should not be kept across calls.
    const auto it = _rooms.find(type);
    return it == _rooms.end() ? nullptr : it->second.get();
}

void MyChatMgr::JoinRoom(RoomType type, const std::string& roomId) {
    // Nothing happens for a room already entered. In every other case, including the same id still
    // waiting for confirmation, a fresh record replaces the old one and its messages go with it.
    if (const ChatRoomInfo* room = GetRoom(type); room && room->MatchRoomId(roomId) && room->isJoinSucc) return;
    auto room = std::make_shared<ChatRoomInfo>(roomId);
    // Copied before the move below empties the pointer. This is the id as the room record keeps
    // it, the form OnRoomEntered compares with.
    const std::string stored = room->RoomId;
    _rooms[type] = std::move(room);
    if (_socket) _socket->JoinRoom(stored, pb::ROOM_TYPE_PERMANENT);
}

void MyChatMgr::LeaveRoom(RoomType type) {
    // Only asks the server; the room and its messages stay until OnRoomLeft.
    if (_socket) _socket->LeaveRoom(GetRoomId(type));
}

bool MyChatMgr::IsJoinRoomSucc(RoomType type) const {
    const ChatRoomInfo* room = GetRoom(type);
    return room && room->isJoinSucc;
}

std::string MyChatMgr::GetRoomId(RoomType type) const {
    const ChatRoomInfo* room = GetRoom(type);
    return room ? room->RoomId : std::string();
}

MyChatMgr::RoomType MyChatMgr::GetRoomType(std::string_view roomId) const {
    for (const auto& [type, room] : _rooms)
        if (room->MatchRoomId(roomId)) return type;
    return RoomType::None;
}

bool MyChatMgr::MatchRoomId(std::string_view roomId, RoomType type) const {
    // Private has no room of its own, so here the id matches when it belongs to whichever room is
    // held.
    if (type == RoomType::Private) return GetRoomType(roomId) != RoomType::None;
    const ChatRoomInfo* room = GetRoom(type);
    return room && room->MatchRoomId(roomId);
}

int MyChatMgr::GetRoomChatCount(RoomType type) const {
    const ChatRoomInfo* room = GetRoom(type);
    return room ? room->MsgCount() : 0;
}

std::shared_ptr<RoomChatMsg> MyChatMgr::GetlastRoomMsg(RoomType type, bool onlyNormalMsg) const {
    const ChatRoomInfo* room = GetRoom(type);
    // Gives a blank record and not null when there is no such room, so callers can read it without
    // a test; GetRoomChatCount tells whether there is a room with messages.
    return room ? room->GetLastMsg(onlyNormalMsg) : std::make_shared<RoomChatMsg>();
}

std::shared_ptr<RoomChatMsg> MyChatMgr::GetRoomMsg(RoomType type, int index) const {
    const ChatRoomInfo* room = GetRoom(type);
    return room ? room->GetMsg(index) : std::make_shared<RoomChatMsg>();
}

std::vector<std::shared_ptr<RoomChatMsg>> MyChatMgr::GetRoomMsgs(RoomType type) const {
    const ChatRoomInfo* room = GetRoom(type);
    // The list is a copy and does not grow with the room, but its records are shared with it.
    return room ? room->msgs : std::vector<std::shared_ptr<RoomChatMsg>>{};
}

void MyChatMgr::ClearRoomChatMessage(RoomType type) {
    if (ChatRoomInfo* room = GetRoom(type)) room->CleanUpMsg();
}

void MyChatMgr::InsertLocalMessage(RoomType type, std::shared_ptr<RoomChatMsg> msg) {
    ChatRoomInfo* room = GetRoom(type);
    // Lines made on this device need a room the server has confirmed; before that they are dropped
    // without an event.
    if (!room || !room->isJoinSucc || !msg) return;
    room->AddNewMsg(msg);
    EventCenter::Invoke(EventNames::ChatNewMsg, std::shared_ptr<NewMsgInfo>(std::make_shared<NewMsgInfo>(type, msg)));
}

void MyChatMgr::ExternalAddUnionSystemMsg(RoomType type, const std::string& text) {
    ChatRoomInfo* room = GetRoom(type);
    // Needs only the room, not its confirmation, so a system line can also be added while the
    // connection is down.
    if (!room) return;
    auto msg = std::make_shared<UnionChatMsg>();
    msg->isSystem = true;
    msg->msg = text;
    room->AddNewMsg(msg);
    room->CleanByLimit(UNION_ROOM_LIMIT);
    EventCenter::Invoke(EventNames::ChatNewMsg, std::shared_ptr<NewMsgInfo>(std::make_shared<NewMsgInfo>(type, msg)));
}

// ---- private chats ----

std::shared_ptr<PersonalChatRecord> MyChatMgr::GetPersonalChatByUID(UserId uid) const {
    // Stops at the first match. HandlePrivateMessage creates a chat only when this lookup finds
    // none, so it adds no second chat for the same partner.
    for (const auto& chat : _personalChats)
        if (chat->Uid() == uid) return chat;
    return nullptr;
}

std::shared_ptr<PersonalChatRecord> MyChatMgr::GetPersonalChatByUID(std::string_view uid) const {
    const auto parsed = ChatMsg::ParseUid(uid);
    // Text that is not a decimal user id gives null, just like an id without a chat.
    return parsed ? GetPersonalChatByUID(*parsed) : nullptr;
}

std::vector<std::shared_ptr<ChatMsg>> MyChatMgr::GetPersonalChatList(UserId uid) const {
    const auto chat = GetPersonalChatByUID(uid);
    return chat ? chat->msgs : std::vector<std::shared_ptr<ChatMsg>>{};
}

std::shared_ptr<ChatMsg> MyChatMgr::GetLastPersonalMsg(UserId uid) const {
    const auto chat = GetPersonalChatByUID(uid);
    // A missing or empty chat gives a blank record, never null.
    return chat && !chat->msgs.empty() ? chat->msgs.back() : std::make_shared<ChatMsg>();
}

bool MyChatMgr::HasOtherSendInPersonalMsg(UserId fuid) const {
    const auto chat = GetPersonalChatByUID(fuid);
    if (!chat) return false;
    const UserId self = SelfUid();
    // Ids of 0 or below name no player, so such records do not count as an answer from the friend.
    return std::any_of(chat->msgs.begin(), chat->msgs.end(), [&](const auto& m) { return m->senderID > 0 && m->senderID != self; });
}

void MyChatMgr::ClearPersonalChatNewTag(UserId uid) {
    if (const auto chat = GetPersonalChatByUID(uid)) chat->hasNew = false;
}

bool MyChatMgr::PersonalChatHasNewMsg(UserId uid) const {
    const auto chat = GetPersonalChatByUID(uid);
    return chat && chat->hasNew;
}

bool MyChatMgr::HasNewChat() const {
    return std::any_of(_personalChats.begin(), _personalChats.end(), [](const auto& c) { return c->hasNew; });
}

}  // namespace game
