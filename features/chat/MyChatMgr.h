#pragma once
// The chat's model and controller: starts the chat channel from the login reply, keeps
// the rooms the player is in (the union room) and the private chats with friends, turns
// delivered messages into records, acknowledges them in the heartbeat, sends the
// player's messages, keeps the private chats in the history file between sessions and
// trims them, reports sent lines, and announces new messages with "MyFriendNewMsg".
//
// Read first: Init, OnRecvMessage (the one path of a delivered message) and
// HandlePrivateMessage.
//
// It provides core's IChat (the player's sex) and social's ISocialChat; it asks the
// unions through IChatUnion (ChatPeers.h). Engine thread only.

#include <any>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "features/chat/ChatRecords.h"

namespace pb {
class ChatInfo;
class ChatMsg;
enum LoginType : int;
}  // namespace pb

namespace game {

class MyChatSocket;

class MyChatMgr : public ComponentSingleton<MyChatMgr> {
public:
    using RoomType = ChatRoomType;

    static constexpr const char* Tag = "MyChatMgr";
    static constexpr int PERSONAL_CHAT_LIMIT = 100;
    static constexpr int TOTAL_CHAT_LIMIT = 5000;
    static constexpr int CLEAN_NUM = 100;
    // The union room keeps at most this many messages.
    static constexpr int UNION_ROOM_LIMIT = 1000;
    static constexpr float LoginRetrySeconds = 5;
    // The longest text a chat line may carry, in UTF-8 bytes: a longer one is neither
    // sent nor, when it arrives, stored.
    static constexpr std::size_t MaxContentBytes = 2000;
    static constexpr const char* TooLongTipKey = "Chat.messageTooLong";
    // A room message this long after the previous one gets a time line before it.
    static constexpr std::int64_t TimeItemGapSeconds = 60;

    struct Ack {
        std::int32_t FType = 0;
        std::string Src;
        std::uint64_t ID = 0;
    };

    MyChatMgr();
    ~MyChatMgr() override;

    void OnAwake() override;
    void OnDestroyed() override;
    void ClearDataAndStatus() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

    // ---- start and stop ----
    // Starts the chat from the login reply's ChatInfo: keeps its sex, connects to Addr
    // with the key Sign and starts the heartbeat. Stays off, logged, without an address
    // or without a scrambling key (Config::XOR_KEY_FOR_IM).
    void Init(const pb::ChatInfo& chatInfo, bool isTestPack);
    // Init with the ChatInfo's address, key (Sign) and sex.
    void Start(const std::string& addr, const std::string& sign, std::int32_t sexType, bool isTestPack);
    MyChatSocket* socket() const { return _socket.get(); }

    static inline bool IsChatLoginSucc = false;
    bool IsUnionChating = false;
    // SexType (0 man, 1 woman); nothing before Init.
    std::optional<std::int32_t> sex;

    // ---- socket hooks ----
    void OnDisconnected();
    void OnLoginResult(bool success);
    void OnRecvMessage(const pb::ChatMsg& message);
    void OnRoomEntered(const std::string& roomId);
    void OnRoomLeft(const std::string& roomId);

    // ---- rooms ----
    void JoinRoom(RoomType type, const std::string& roomId);
    void LeaveRoom(RoomType type);
    bool IsJoinRoomSucc(RoomType type) const;
    std::string GetRoomId(RoomType type) const;
    RoomType GetRoomType(std::string_view roomId) const;
    bool MatchRoomId(std::string_view roomId, RoomType type) const;
    int GetRoomChatCount(RoomType type) const;
    std::shared_ptr<RoomChatMsg> GetlastRoomMsg(RoomType type, bool onlyNormalMsg) const;
    std::shared_ptr<RoomChatMsg> GetRoomMsg(RoomType type, int index) const;
    std::vector<std::shared_ptr<RoomChatMsg>> GetRoomMsgs(RoomType type) const;
    ChatRoomInfo* GetRoom(RoomType type) const;
    void ClearRoomChatMessage(RoomType type);
    void InsertLocalMessage(RoomType type, std::shared_ptr<RoomChatMsg> msg);
    void ExternalAddUnionSystemMsg(RoomType type, const std::string& text);

    // ---- private chats ----
    const std::vector<std::shared_ptr<PersonalChatRecord>>& PersonalChatList() const { return _personalChats; }
    int PersonalChatCount() const { return static_cast<int>(_personalChats.size()); }
    std::shared_ptr<PersonalChatRecord> GetPersonalChatByUID(UserId uid) const;
    std::shared_ptr<PersonalChatRecord> GetPersonalChatByUID(std::string_view uid) const;
    std::vector<std::shared_ptr<ChatMsg>> GetPersonalChatList(UserId uid) const;
    std::shared_ptr<ChatMsg> GetLastPersonalMsg(UserId uid) const;
    bool HasOtherSendInPersonalMsg(UserId fuid) const;
    void ClearPersonalChatNewTag(UserId uid);
    bool PersonalChatHasNewMsg(UserId uid) const;
    bool HasNewChat() const;
    // Private messages that arrived before the friend list, oldest first.
    std::size_t PendingPrivateCount() const { return _pendingPrivate.size(); }

    // ---- sending ----
    // `append` is the extra's JSON object, or null.
    void SendMessageRoom(RoomType roomType, const std::string& chatMsg, const Json* append = nullptr,
                         const std::string& limitVersion = {});
    void SendMessagePersonal(const std::string& chatMsg, UserId uid, const Json* append = nullptr,
                             const std::string& limitVersion = {});
    // The extension of a message the player sends: the scrambled sender information and
    // the extra.
    std::string ProcessMsg(const Json* appendJson, const std::string& limitVersion) const;
    static std::string InitExtraMsg(const PlayerBaseData& userInfo, std::int32_t sexType, const std::string& location,
                                    std::int32_t position, const Json* appendJson, const std::string& limitVersion);

    // ---- ban ----
    void SetBanner(const Json& json);
    std::int64_t RemainSecond() const;
    bool IsBan() const { return RemainSecond() > 0; }
    std::string BannerReason;

    // ---- acknowledgements ----
    const std::vector<Ack>& AckList() const { return _ackList; }
    // The heartbeat's body: a HeartbeatReq of the acknowledgements as they stand.
    std::string HeartbeatBody() const;

    // ---- history and clean-up ----
    std::string HistoryPath() const;
    void WriteChatRecords();
    void ReadChatRecords();
    void CleanSomeMsgRecord();
    void RefreshRecordFriendData();

    // ---- reports ----
    void TlogReport(const std::string& chatStr, RoomType roomType, const std::string& puid);
    void ReportChat(UserId fuid);

private:
    // The build's key (ISLAND_CHAT_XOR_KEY) when no key is set.
    static void ApplyBuildKey();
    void OnLogout(const ::pb::LoginType&);
    void OnFriendRefresh();
    void UpdateAck(RoomType type, std::uint64_t id);
    void HandleUnionMessage(const pb::ChatMsg& message);
    void HandlePrivateMessage(const pb::ChatMsg& message);
    bool FriendListBack() const;
    // The player of this chat: the signed-in player when the chat started.
    UserId SelfUid() const;

    class Provider;
    std::shared_ptr<Provider> _provider;
    std::unique_ptr<MyChatSocket> _socket;
    std::vector<Ack> _ackList;
    std::vector<std::shared_ptr<PersonalChatRecord>> _personalChats;
    std::map<RoomType, std::shared_ptr<ChatRoomInfo>> _rooms;
    std::deque<std::shared_ptr<pb::ChatMsg>> _pendingPrivate;
    std::int64_t _banStartMicros = 0;
    std::int64_t _banLength = 0;
    // The history has been read since the chat started: a later read first writes.
    bool _historyRead = false;
    std::optional<UserId> _selfUid;
};

}  // namespace game
