#pragma once
// Set-up for the chat's tests: the game API and the devserver's chat socket on
// loopback, both settled before every frame on the virtual clock; a fixed scrambling
// key; a temporary persistent-data folder for the history files; the friend list as a
// component; and helpers that start a chat manager for a player or a bare socket that
// speaks for one.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "assets/tests/GameNetFixture.h"
#include "chat.pb.h"
#include "core/Config.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/UserId.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/tests/TempDir.h"
#include "features/chat/ChatExtras.h"
#include "features/chat/ChatPeers.h"
#include "features/chat/MyChatMgr.h"
#include "features/chat/MyChatSocket.h"
#include "features/chat/Utils.Chat.h"
#include "features/social/FriendMgr.h"
#include "net/MarrowbyWebSocketBase.h"
#include "net/WebSocket.h"
#include "net/tests/push/SocketProbe.h"
#include "sdk/core/KTHttpClient.h"
#include "state/Global.h"
#include "state/Utils.RoomId.h"
#include "tools/devserver/ChatServer.h"
#include "tools/devserver/DataCenter.h"

namespace game::test {

// Thirty printable characters, as a deployment's key is.
inline constexpr const char* kChatKey = "K7#pQ9!xZr2&mW5^tY8*vB1@nC4%hJ";

// The union as the chat sees it: a union of a fixed id, entered through the manager.
class TestUnion final : public IChatUnion {
public:
    void JoinUnionChatRoom() override {
        ++joins;
        if (unionId != 0 && MyChatMgr::Instance()) MyChatMgr::Instance()->JoinRoom(ChatRoomType::Union, std::to_string(unionId));
    }
    bool IsHaveUnion() override { return unionId != 0; }
    std::int32_t OwnPosition() override { return position; }
    void LogUnionChat(std::int64_t) override { ++logs; }
    ChatUnionCard OwnUnion() override { return card; }
    void JoinGroupFromChat(const std::string& groupId) override { taps.push_back(groupId); }
    void JoinUnionFromRecruit(const UnionRecruitExtra& post) override { recruitTaps.push_back(post.UnionId); }

    ChatUnionCard card;
    std::vector<std::string> taps;
    std::vector<std::int32_t> recruitTaps;

    std::int32_t unionId = 0;
    std::int32_t position = 0;
    int joins = 0;
    int logs = 0;
};

class ChatTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        MarrowbyWebSocketBase::ResetSocketConnectionID();
        Config::XOR_KEY_FOR_IM = kChatKey;
        previousUser_ = Global::userData;
        Global::userData = user_;
        Global::CgiBaseUrl = baseUrl_;
        engine::Application::set_persistentDataPath(temp_.path().string());
        chat_ = std::make_unique<devserver::ChatServer>(devserver::ChatServer::Options{.clock = &engine().clock()});
        chat_->Start();
        for (UserId uid : {1001, 1002, 1003}) chat_->AcceptLogin(std::to_string(uid), "sign-" + std::to_string(uid));
        chatSettler_ = engine().AddSettler(chat_->Settler(&ClientConnections));
        // The data centre on the game server's port; its client is the SDK's.
        pivotra::KTHttpClient::Setup();
        dataCenter_ = std::make_unique<devserver::DataCenter>(*server_);
        reportSettler_ = engine().AddSettler(server_->Settler(&pivotra::KTHttpClient::InFlight));
        ReportHelper::SetReportApi(dataCenter_->Url());
        Services::Provide<IChatUnion>(unions_, this);
        managers_ = engine::GameObject::Create("Managers");
        friends_ = managers_->AddComponent<FriendMgr>();
    }

    void TearDown() override {
        bare_.clear();
        if (managers_) engine::Destroy(managers_);
        for (auto* go : chatObjects_) engine::Destroy(go);
        engine().RunFrame();  // lets the closes go out
        engine().RemoveSettler(chatSettler_);
        engine().RemoveSettler(reportSettler_);
        chat_->Stop();
        Global::userData = previousUser_;
        Global::CgiBaseUrl.clear();
        GameNetTest::TearDown();
        dataCenter_.reset();
    }

    static std::vector<devserver::ChatServer::ClientConnection> ClientConnections() { return WebSocketConnections(); }

    // The friend list holds these players (and the built-in one).
    void Friends(const std::vector<UserId>& uids) {
        nlohmann::ordered_json data = nlohmann::ordered_json::object();
        for (UserId uid : uids)
            data[std::to_string(uid)] = {{"uid", uid}, {"name", "P" + std::to_string(uid)}, {"frdSrc", "1"}};
        friends_->ApplyFriendList(nlohmann::ordered_json{{"ret", 0}, {"data", data}});
    }

    // A chat manager of its own object for the player `uid`, started as the login does.
    MyChatMgr* NewManager(UserId uid) {
        user_->uid = uid;
        auto* go = engine::GameObject::Create("Chat" + std::to_string(uid));
        chatObjects_.push_back(go);
        return go->AddComponent<MyChatMgr>();
    }
    MyChatMgr* StartChat(UserId uid, std::int32_t sex = 0) {
        MyChatMgr* mgr = NewManager(uid);
        mgr->Start(chat_->Url(), "sign-" + std::to_string(uid), sex, true);
        return mgr;
    }
    void Stop(MyChatMgr* mgr) {
        for (auto it = chatObjects_.begin(); it != chatObjects_.end(); ++it) {
            if ((*it)->GetComponent<MyChatMgr>() != mgr) continue;
            engine::Destroy(*it);
            chatObjects_.erase(it);
            break;
        }
        engine().RunFrame();
    }
    // A socket that speaks for `uid` without a manager: logged in once the connection
    // has opened.
    MyChatSocket& Bare(UserId uid) {
        bare_.push_back(std::make_unique<MyChatSocket>(chat_->Url(), "sign-" + std::to_string(uid), true, uid));
        return *bare_.back();
    }
    // The player `me` chatting and a bare socket for `peer`, both connected.
    struct WithPeer {
        MyChatMgr* mgr;
        MyChatSocket& peer;
    };
    WithPeer StartWithPeer(UserId me, UserId peer) {
        MyChatMgr* mgr = StartChat(me);
        MyChatSocket& socket = Bare(peer);
        engine().RunFor(0.2);
        return {mgr, socket};
    }
    // `socket`, speaking for `from`, joins `room` and says `text` there; both settle.
    void SayInRoom(MyChatSocket& socket, int from, const std::string& room, const std::string& text) {
        socket.JoinRoom(room, pb::ROOM_TYPE_PERMANENT);
        engine().RunFor(0.2);
        socket.SendMsg(ToRoom(from, room, text));
        engine().RunFor(0.2);
    }
    static pb::ChatMsg Private(int from, int to, const std::string& text) {
        pb::ChatMsg m;
        m.set_type(pb::MSG_TYPE_TXT);
        m.set_ftype(pb::FORWARD_TYPE_USER);
        m.set_srcuid(std::to_string(from));
        m.set_target(std::to_string(to));
        m.set_content(text);
        m.set_ext(MyChatMgr::InitExtraMsg(PlayerBaseData(from, "P" + std::to_string(from), ""), 0, "", 0, nullptr, ""));
        return m;
    }
    static pb::ChatMsg ToRoom(int from, const std::string& room, const std::string& text) {
        pb::ChatMsg m = Private(from, 0, text);
        m.set_ftype(pb::FORWARD_TYPE_ROOM);
        m.set_target(room);
        return m;
    }

    double Now() { return engine().clock().MonotonicSeconds(); }
    // A frame may pass `at` in one step on a busy machine; what it sent is then settled
    // with the server before the test looks at the server's record.
    void RunUntil(double at) {
        while (Now() < at - 1e-9) engine().RunFrame();
        chat_->Settle(&ClientConnections);
    }

    devserver::ChatServer::Session Session(std::size_t index) {
        auto sessions = chat_->Sessions();
        if (index >= sessions.size()) {
            ADD_FAILURE() << "no session " << index;
            return {};
        }
        return sessions[index];
    }
    // The first session logged in as `uid`: handshakes are accepted in whatever order the
    // connections arrive, so a test with two sockets cannot count on an index.
    devserver::ChatServer::Session SessionOf(UserId uid) {
        for (auto& s : chat_->Sessions())
            if (s.uid == std::to_string(uid)) return s;
        ADD_FAILURE() << "no session of " << uid;
        return {};
    }
    static std::vector<double> Times(const devserver::ChatServer::Session& s, std::int32_t cmd) {
        std::vector<double> out;
        for (const auto& f : s.frames)
            if (f.cmd == cmd) out.push_back(f.receivedAt);
        return out;
    }

    engine::test::TempDir temp_{"chat-history"};
    std::unique_ptr<devserver::ChatServer> chat_;
    int chatSettler_ = 0;
    std::unique_ptr<devserver::DataCenter> dataCenter_;
    int reportSettler_ = 0;
    std::shared_ptr<UserData> previousUser_;
    TestUnion unions_;
    engine::GameObject* managers_ = nullptr;
    FriendMgr* friends_ = nullptr;
    std::vector<engine::GameObject*> chatObjects_;
    std::vector<std::unique_ptr<MyChatSocket>> bare_;
};

}  // namespace game::test
