#include "features/chat/MyChatMgr.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "chat.pb.h"
#include "core/Config.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IFeatureQueries.h"
#include "core/INotices.h"
#include "core/KTDebug.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/Utils.Time.h"
#include "core/WWWForm.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "features/chat/ChatHistory.h"
#include "features/chat/ChatPeers.h"
#include "features/chat/ChatReportData.h"
#include "features/chat/MyChatSocket.h"
#include "features/chat/Utils.Chat.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/SocialPeers.h"
#include "features/social/UserCardData.h"
#include "interface.pb.h"
#include "net/Utils.Report.h"
#include "state/Global.h"
#include "state/NewDays.h"

#ifndef ISLAND_CHAT_XOR_KEY
#error "ISLAND_CHAT_XOR_KEY comes from the build configuration"
#endif

namespace game {

namespace {

// The key is sent nowhere, but it must be printable ASCII so that every scrambled unit
// stays one byte.
bool UsableKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

}  // namespace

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
    MyChatMgr& mgr_;
};

MyChatMgr::MyChatMgr() = default;
MyChatMgr::~MyChatMgr() = default;

std::int32_t MyChatMgr::SelfUid() const {
    if (_selfUid) return *_selfUid;
    return Global::userData ? Global::userData->uid : 0;
}

bool MyChatMgr::FriendListBack() const {
    const FriendMgr* friends = FriendMgr::Instance();
    return friends && friends->IsFriendDataBack();
}

void MyChatMgr::OnAwake() {
    if (Config::XOR_KEY_FOR_IM.empty()) Config::XOR_KEY_FOR_IM = ISLAND_CHAT_XOR_KEY;
    _provider = std::make_shared<Provider>(*this);
    Services::Provide<IChat>(std::static_pointer_cast<IChat>(_provider), this);
    Services::Provide<ISocialChat>(std::static_pointer_cast<ISocialChat>(_provider), this);
    EventCenter::AddListener(EventNames::Logout, EventCenter::Listener(this, &MyChatMgr::OnLogout));
    EventCenter::AddListener(EventNames::FriendListChanged, EventCenter::Listener(this, &MyChatMgr::OnFriendRefresh));
    EventCenter::AddListener(EventNames::RefreshFriendStatus, EventCenter::Listener(this, &MyChatMgr::OnFriendRefresh));
    _listening = true;
}

void MyChatMgr::OnDestroyed() {
    WriteChatRecords();
    if (_listening) {
        EventCenter::RemoveListener(EventNames::Logout, EventCenter::Listener(this, &MyChatMgr::OnLogout));
        EventCenter::RemoveListener(EventNames::FriendListChanged, EventCenter::Listener(this, &MyChatMgr::OnFriendRefresh));
        EventCenter::RemoveListener(EventNames::RefreshFriendStatus, EventCenter::Listener(this, &MyChatMgr::OnFriendRefresh));
        _listening = false;
    }
    Services::RemoveAllFor(this);
    _socket.reset();
    IsChatLoginSucc = false;
}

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
    _historyRead = false;
    _selfUid.reset();
}

void MyChatMgr::Init(const pb::ChatInfo& chatInfo, bool isTestPack) {
    if (chatInfo.addr().empty()) {
        KTDebug::LogError(Tag, "no chat address: the chat stays off");
        return;
    }
    if (!UsableKey(Config::XOR_KEY_FOR_IM)) {
        KTDebug::LogError(Tag, "no usable chat scrambling key (XOR_KEY_FOR_IM): the chat stays off");
        return;
    }
    if (Config::XOR_KEY_FOR_IM.size() != 30) KTDebug::LogWarning(Tag, "the chat scrambling key is not 30 characters long");
    sex = static_cast<std::int32_t>(chatInfo.sex());
    _selfUid = Global::userData ? Global::userData->uid : 0;
    _socket = std::make_unique<MyChatSocket>(chatInfo.addr(), chatInfo.sign(), isTestPack, *_selfUid);
    if (!_socket->addressAccepted()) {
        _socket.reset();
        return;
    }
    StartRoutine(_socket->Heartbeat());
    _socket->onDisconnected = [this] { OnDisconnected(); };
    _socket->onLogin = [this](bool success) { OnLoginResult(success); };
    _socket->onMessage = [this](const pb::ChatMsg& message) { OnRecvMessage(message); };
    _socket->onRoomEntered = [this](const std::string& roomId) { OnRoomEntered(roomId); };
    _socket->onRoomLeft = [this](const std::string& roomId) { OnRoomLeft(roomId); };
    _socket->isRoomEntered = [this](const std::string& roomId) { return IsJoinRoomSucc(GetRoomType(roomId)); };
    _socket->heartbeatBody = [this] { return HeartbeatBody(); };
}

void MyChatMgr::OnLogout(const std::any&) {
    EventCenter::RemoveListener(EventNames::Logout, EventCenter::Listener(this, &MyChatMgr::OnLogout));
    EventCenter::RemoveListener(EventNames::FriendListChanged, EventCenter::Listener(this, &MyChatMgr::OnFriendRefresh));
    EventCenter::RemoveListener(EventNames::RefreshFriendStatus, EventCenter::Listener(this, &MyChatMgr::OnFriendRefresh));
    _listening = false;
    WriteChatRecords();
    if (_socket) _socket->Disconnect();
}

void MyChatMgr::OnApplicationQuit() {
    if (engine::Application::isEditor()) return;
    WriteChatRecords();
    if (_socket) _socket->Disconnect();
}

void MyChatMgr::OnApplicationPause(bool paused) {
    if (paused) WriteChatRecords();
}

void MyChatMgr::OnFriendRefresh(const std::any&) { RefreshRecordFriendData(); }

// ---- socket hooks ----

void MyChatMgr::OnDisconnected() {
    WriteChatRecords();
    IsChatLoginSucc = false;
    for (auto& [type, room] : _rooms) room->isJoinSucc = false;
}

void MyChatMgr::OnLoginResult(bool success) {
    const bool wasLoggedIn = IsChatLoginSucc;
    IsChatLoginSucc = success;
    if (!success) {
        KTDebug::LogWarning(Tag, "chat login refused; another attempt in 5 s");
        if (_socket) StartRoutine(_socket->Login(LoginRetrySeconds));
        return;
    }
    // A login after a reconnection: what arrived since the last write is kept.
    if (_historyRead && wasLoggedIn) WriteChatRecords();
    ReadChatRecords();
    Services::Get<IChatUnion>().JoinUnionChatRoom();
}

void MyChatMgr::OnRoomEntered(const std::string& roomId) {
    for (auto& [type, room] : _rooms) {
        if (room->RoomId != roomId) continue;
        room->isJoinSucc = true;
        EventCenter::Invoke(EventNames::ChatJoinRoomSucc, type);
        return;
    }
}

void MyChatMgr::OnRoomLeft(const std::string& roomId) {
    const RoomType type = GetRoomType(roomId);
    _rooms.erase(type);
}

// ---- receiving ----

void MyChatMgr::OnRecvMessage(const pb::ChatMsg& message) {
    try {
        const ChatMsg record(message);
        if (record.NeedIgnore()) {
            KTDebug::LogInfo(Tag, "OnRecvMessage Ingore " + std::to_string(record.MsgID));
            return;
        }
    } catch (const std::invalid_argument& e) {
        KTDebug::LogWarning(Tag, std::string("message dropped: ") + e.what());
        return;
    }
    switch (message.ftype()) {
        case pb::FORWARD_TYPE_ROOM: {
            const ChatRoomInfo* room = GetRoom(RoomType::Union);
            if (!room || !room->MatchRoomId(message.target())) return;
            UpdateAck(RoomType::Union, message.id());
            HandleUnionMessage(message);
            return;
        }
        case pb::FORWARD_TYPE_USER:
            if (!ChatMsg::ParseUid(message.target())) {
                KTDebug::LogWarning(Tag, "message dropped: target is not a decimal user id");
                return;
            }
            HandlePrivateMessage(message);
            UpdateAck(RoomType::Private, message.id());
            return;
        default:
            return;
    }
}

void MyChatMgr::UpdateAck(RoomType type, std::uint64_t id) {
    if (type == RoomType::None) return;
    if (_ackList.size() <= 2) _ackList.resize(_ackList.size() + 3);
    Ack& ack = _ackList[static_cast<std::size_t>(type) - 1];
    ack.FType = type == RoomType::Private ? pb::FORWARD_TYPE_USER : type == RoomType::Union ? pb::FORWARD_TYPE_ROOM : pb::FORWARD_TYPE_INIT;
    ack.Src = GetRoomId(type);
    ack.ID = id;
}

std::string MyChatMgr::HeartbeatBody() const {
    pb::HeartbeatReq req;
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
    const std::int64_t lastTime = lastUnion && room.MsgCount() > 0 ? lastUnion->recordTime : 0;
    if (record->recordTime - lastTime > TimeItemGapSeconds) {
        auto timeItem = std::make_shared<UnionChatMsg>();
        timeItem->isSystem = true;
        timeItem->msg = NewDays::IsTodayForTimestamp(record->recordTime) ? Utils::FormatHHMMData(record->recordTime)
                                                                         : Utils::FormatMMDDHHMMDate(record->recordTime);
        // A duplicate goes with its time line: both are checked before either is kept.
        for (std::uint64_t id : room.msgIds)
            if (record->MsgID != 0 && id == record->MsgID) return;
        room.AddNewMsg(timeItem);
    }
    if (!room.AddNewMsg(record)) return;
    room.CleanByLimit(UNION_ROOM_LIMIT);
    Services::Get<IChatUnion>().LogUnionChat(record->recordTime);
    EventCenter::Invoke(EventNames::ChatNewMsg, std::shared_ptr<NewMsgInfo>(std::make_shared<NewMsgInfo>(RoomType::Union, record)));
}

void MyChatMgr::HandlePrivateMessage(const pb::ChatMsg& message) {
    if (!FriendListBack()) {
        _pendingPrivate.push_back(std::make_shared<pb::ChatMsg>(message));
        return;
    }
    const std::int32_t self = SelfUid();
    const auto sender = ChatMsg::ParseUid(message.srcuid());
    const auto target = ChatMsg::ParseUid(message.target());
    if (!sender || !target) return;
    FriendMgr* friends = FriendMgr::Instance();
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
        chat = std::make_shared<PersonalChatRecord>(data && data->BaseData() ? *data->BaseData() : PlayerBaseData(partner, {}, {}));
    }
    auto record = std::make_shared<ChatMsg>(message);
    if (!chat->AddNewMsg(record)) return;
    std::erase(_personalChats, chat);
    _personalChats.insert(_personalChats.begin(), chat);
    chat->RefreshByNewMsg(*record, self);
    EventCenter::Invoke(EventNames::ChatNewMsg,
                        std::shared_ptr<NewMsgInfo>(std::make_shared<NewPrivateMsgInfo>(partner, record, isNew)));
    // The activity entrance "friend" refreshes its notice when the activity centre lands.
}

void MyChatMgr::Update() {
    if (_pendingPrivate.empty() || !FriendListBack()) return;
    const std::shared_ptr<pb::ChatMsg> next = _pendingPrivate.front();
    _pendingPrivate.pop_front();
    HandlePrivateMessage(*next);
}

// ---- rooms ----

ChatRoomInfo* MyChatMgr::GetRoom(RoomType type) const {
    const auto it = _rooms.find(type);
    return it == _rooms.end() ? nullptr : it->second.get();
}

void MyChatMgr::JoinRoom(RoomType type, const std::string& roomId) {
    if (const ChatRoomInfo* room = GetRoom(type); room && room->MatchRoomId(roomId) && room->isJoinSucc) return;
    auto room = std::make_shared<ChatRoomInfo>(roomId);
    const std::string stored = room->RoomId;
    _rooms[type] = std::move(room);
    if (_socket) _socket->JoinRoom(stored, pb::ROOM_TYPE_PERMANENT);
}

void MyChatMgr::LeaveRoom(RoomType type) {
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
    return room ? room->GetLastMsg(onlyNormalMsg) : std::make_shared<RoomChatMsg>();
}

std::shared_ptr<RoomChatMsg> MyChatMgr::GetRoomMsg(RoomType type, int index) const {
    const ChatRoomInfo* room = GetRoom(type);
    return room ? room->GetMsg(index) : std::make_shared<RoomChatMsg>();
}

std::vector<std::shared_ptr<RoomChatMsg>> MyChatMgr::GetRoomMsgs(RoomType type) const {
    const ChatRoomInfo* room = GetRoom(type);
    return room ? room->msgs : std::vector<std::shared_ptr<RoomChatMsg>>{};
}

void MyChatMgr::ClearRoomChatMessage(RoomType type) {
    if (ChatRoomInfo* room = GetRoom(type)) room->CleanUpMsg();
}

void MyChatMgr::InsertLocalMessage(RoomType type, std::shared_ptr<RoomChatMsg> msg) {
    ChatRoomInfo* room = GetRoom(type);
    if (!room || !room->isJoinSucc || !msg) return;
    room->AddNewMsg(msg);
    EventCenter::Invoke(EventNames::ChatNewMsg, std::shared_ptr<NewMsgInfo>(std::make_shared<NewMsgInfo>(type, msg)));
}

void MyChatMgr::ExternalAddUnionSystemMsg(RoomType type, const std::string& text) {
    ChatRoomInfo* room = GetRoom(type);
    if (!room) return;
    auto msg = std::make_shared<UnionChatMsg>();
    msg->isSystem = true;
    msg->msg = text;
    room->AddNewMsg(msg);
    room->CleanByLimit(UNION_ROOM_LIMIT);
    EventCenter::Invoke(EventNames::ChatNewMsg, std::shared_ptr<NewMsgInfo>(std::make_shared<NewMsgInfo>(type, msg)));
}

// ---- private chats ----

std::shared_ptr<PersonalChatRecord> MyChatMgr::GetPersonalChatByUID(std::int32_t uid) const {
    for (const auto& chat : _personalChats)
        if (chat->Uid() == uid) return chat;
    return nullptr;
}

std::shared_ptr<PersonalChatRecord> MyChatMgr::GetPersonalChatByUID(std::string_view uid) const {
    const auto parsed = ChatMsg::ParseUid(uid);
    return parsed ? GetPersonalChatByUID(*parsed) : nullptr;
}

std::vector<std::shared_ptr<ChatMsg>> MyChatMgr::GetPersonalChatList(std::int32_t uid) const {
    const auto chat = GetPersonalChatByUID(uid);
    return chat ? chat->msgs : std::vector<std::shared_ptr<ChatMsg>>{};
}

std::shared_ptr<ChatMsg> MyChatMgr::GetLastPersonalMsg(std::int32_t uid) const {
    const auto chat = GetPersonalChatByUID(uid);
    return chat && !chat->msgs.empty() ? chat->msgs.back() : std::make_shared<ChatMsg>();
}

bool MyChatMgr::HasOtherSendInPersonalMsg(std::int32_t fuid) const {
    const auto chat = GetPersonalChatByUID(fuid);
    if (!chat) return false;
    const std::int32_t self = SelfUid();
    return std::any_of(chat->msgs.begin(), chat->msgs.end(), [&](const auto& m) { return m->senderID > 0 && m->senderID != self; });
}

void MyChatMgr::ClearPersonalChatNewTag(std::int32_t uid) {
    if (const auto chat = GetPersonalChatByUID(uid)) chat->hasNew = false;
}

bool MyChatMgr::PersonalChatHasNewMsg(std::int32_t uid) const {
    const auto chat = GetPersonalChatByUID(uid);
    return chat && chat->hasNew;
}

bool MyChatMgr::HasNewChat() const {
    return std::any_of(_personalChats.begin(), _personalChats.end(), [](const auto& c) { return c->hasNew; });
}

// ---- sending ----

std::string MyChatMgr::InitExtraMsg(const PlayerBaseData& userInfo, std::int32_t sexType, const std::string& location,
                                    std::int32_t position, const Json* appendJson, const std::string& limitVersion) {
    Json info = Json::object();
    info["name"] = userInfo.Name;
    info["fbpic"] = userInfo.HeadUrl();
    info["star"] = userInfo.StarNum;
    info["sex"] = sexType == 0 ? "m" : "f";
    info["avatarFrame"] = userInfo.HeadFrameId;
    if (!location.empty()) info["location"] = location;
    info["position"] = std::max(position, 0);
    if (!limitVersion.empty()) info["version"] = limitVersion;
    Json top = Json::object();
    // Escaped to ASCII, so the scrambled units stay below 0x80.
    top["ext"] = Utils::EncodeChatData(info.dump(-1, ' ', true));
    if (appendJson && appendJson->is_object()) top["append"] = *appendJson;
    return top.dump(-1, ' ', true);
}

std::string MyChatMgr::ProcessMsg(const Json* appendJson, const std::string& limitVersion) const {
    IChatUnion& unions = Services::Get<IChatUnion>();
    std::int32_t position = 0;
    if (unions.IsHaveUnion()) {
        position = unions.OwnPosition();
        if (position <= 0 || position > 4) position = 4;
    }
    std::shared_ptr<PlayerBaseData> self = Global::userData ? Global::userData->BaseData() : nullptr;
    const std::string location =
        Global::userData && Global::userData->userCardData ? Global::userData->userCardData->Location() : std::string();
    return InitExtraMsg(self ? *self : PlayerBaseData(), sex.value_or(1), location, position, appendJson, limitVersion);
}

void MyChatMgr::SendMessageRoom(RoomType roomType, const std::string& chatMsg, const Json* append,
                                const std::string& limitVersion) {
    if (!IsJoinRoomSucc(roomType) || !_socket) return;
    const std::string roomId = GetRoomId(roomType);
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

void MyChatMgr::SendMessagePersonal(const std::string& chatMsg, std::int32_t uid, const Json* append,
                                    const std::string& limitVersion) {
    const FriendMgr* friends = FriendMgr::Instance();
    if (!friends || !friends->HasFriendExceptUnion(uid)) return;
    if (RemainSecond() > 0) {
        Services::Get<ITopTip>().ShowTopTip(BannerReason, 2);
        return;
    }
    if (!_socket) return;
    TlogReport(chatMsg, RoomType::Private, std::to_string(uid));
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
    if (banner.is_array()) {
        _banLength = 0;
        return;
    }
    _banStartMicros = engine::Clock::Current().UtcNowMicros();
    _banLength = JsonUtils::GetInt(banner, "expire", 0);
    BannerReason = JsonUtils::GetString(banner, "BanSpeakReason", "");
}

std::int64_t MyChatMgr::RemainSecond() const {
    if (_banLength == 0) return 0;
    const std::int64_t elapsed = (engine::Clock::Current().UtcNowMicros() - _banStartMicros) / 1'000'000;
    return _banLength - elapsed;
}

// ---- history and clean-up ----

std::string MyChatMgr::HistoryPath() const {
    return ChatHistory::PathFor(engine::Application::persistentDataPath(), SelfUid());
}

void MyChatMgr::WriteChatRecords() {
    if (engine::Application::isEditor() || !IsChatLoginSucc || _personalChats.empty()) return;
    const std::string path = HistoryPath();
    if (path.empty()) return;
    try {
        ChatHistory::Write(path, _personalChats);
    } catch (const std::exception& e) {
        KTDebug::LogException(Tag, e);
    }
}

void MyChatMgr::ReadChatRecords() {
    _personalChats.clear();
    _historyRead = true;
    const std::string path = HistoryPath();
    if (path.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    try {
        _personalChats = ChatHistory::Read(path);
    } catch (const std::exception& e) {
        KTDebug::LogException(Tag, e);
        _personalChats.clear();
        ChatHistory::SetAside(path);
    }
    if (FriendListBack()) RefreshRecordFriendData();
}

void MyChatMgr::RefreshRecordFriendData() {
    FriendMgr* friends = FriendMgr::Instance();
    if (!friends) return;
    for (const auto& chat : _personalChats) {
        if (!friends->HasFriendIncludingUnion(chat->Uid())) continue;
        const auto data = friends->GetFriendByUid(chat->Uid());
        if (data && data->BaseData()) chat->RefreshByFriendData(*data->BaseData());
    }
}

void MyChatMgr::CleanSomeMsgRecord() {
    const FriendMgr* friends = FriendMgr::Instance();
    for (std::size_t i = _personalChats.size(); i-- > 0;) {
        const auto& chat = _personalChats[i];
        if (!friends || !friends->HasFriendExceptUnion(chat->Uid())) {
            _personalChats.erase(_personalChats.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (chat->MsgCount() > PERSONAL_CHAT_LIMIT) chat->RemoveRange(0, chat->MsgCount() - PERSONAL_CHAT_LIMIT);
    }
    int total = 0;
    for (const auto& chat : _personalChats) total += chat->MsgCount();
    if (total < TOTAL_CHAT_LIMIT + CLEAN_NUM) return;
    for (int n = total - TOTAL_CHAT_LIMIT; n > 0; --n) {
        // The chat whose oldest message is oldest, the earlier on a tie; an empty chat
        // (from an old file) has no message to lose.
        std::optional<std::size_t> oldest;
        for (std::size_t i = 0; i < _personalChats.size(); ++i) {
            if (_personalChats[i]->MsgCount() == 0) continue;
            if (!oldest || _personalChats[i]->GetMsg(0)->recordTime < _personalChats[*oldest]->GetMsg(0)->recordTime) oldest = i;
        }
        if (!oldest) break;
        PersonalChatRecord& chat = *_personalChats[*oldest];
        chat.RemoveAt(0);
        if (chat.MsgCount() == 0) _personalChats.erase(_personalChats.begin() + static_cast<std::ptrdiff_t>(*oldest));
    }
}

// ---- reports ----

void MyChatMgr::TlogReport(const std::string& chatStr, RoomType roomType, const std::string& puid) {
    if (chatStr.empty()) return;
    auto form = std::make_shared<WWWForm>();
    form->AddField("type", "chat");
    if (roomType == RoomType::Union) form->AddField("subType", "family");
    form->AddField("context", chatStr);
    if (!puid.empty()) form->AddField("puid", puid);
    Utils::Report(form, [](const std::shared_ptr<Json>& reply) {
        // Read for the log only; nothing depends on it.
        if (reply) KTDebug::LogInfo(Tag, "chat report ret " + std::to_string(JsonUtils::GetRequestRet(*reply)));
    });
}

void MyChatMgr::ReportChat(std::int32_t fuid) {
    ReportHelper::ReportToDataCenter(
        std::make_shared<ChatReportData>(SelfUid(), fuid, HasOtherSendInPersonalMsg(fuid) ? 2 : 1, 1));
}

}  // namespace game
