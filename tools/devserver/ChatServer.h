#pragma once
// The chat server: WebSocket sessions of binary frames (two big-endian length words, a
// PacketHead and the command's body, all of the chat schema), on a loopback port and an
// I/O thread of its own. Every public call is thread-safe.
//
//   devserver::ChatServer chat({.clock = &engine.clock()});
//   chat.Start();
//   chat.AcceptLogin("10001", "sign-10001");   // the sign "account/login" hands out
//   login.options().chatUrl = chat.Url();
//
// What a real chat server checks, it checks: a login (20001) must name a player and
// key it was told of, or it is answered with code 20004; nothing but a login is taken
// from a session before it has logged in. Heartbeats (20003) are recorded with their
// acknowledgements and answered with the rooms the session is in; enters (20007) and
// leaves (20013) are answered with the room's id; a sent message (20009) gets the
// server's send time (seconds) and the next message id, is echoed to the sender (20010)
// and delivered (20012) to the private target's sessions or to the room's other members.
// A frame that does not decode is recorded as malformed and ignored.
//
// Faults: refuse the next logins, drop every connection without a close, withhold the
// next enter replies (the room is then not entered), send 20006, send any bytes.
//
// Time: under a virtual clock install `Settler(probe)` with Engine::AddSettler: before
// every frame it waits (real time, bounded) until every frame in flight either way has
// arrived and every handshake and close has finished.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "tools/devserver/WsServer.h"

namespace devserver {

struct ChatServerAck {
    std::int32_t ftype = 0;
    std::string src;
    std::uint64_t id = 0;
    friend bool operator==(const ChatServerAck&, const ChatServerAck&) = default;
};

struct ChatServerFrame {
    std::int32_t cmd = 0;  // 0 for a malformed frame
    std::string uid;       // the head's UID
    std::string body;      // the command's encoded message
    bool malformed = false;
    double receivedAt = 0;  // the server's clock, monotonic seconds
};

struct ChatServerSession {
    int id = 0;              // 1, 2, ... in the order handshakes were accepted
    double connectedAt = 0;  // the server's clock, monotonic seconds
    std::string origin;
    std::vector<ChatServerFrame> frames;  // everything received, in order
    bool loggedIn = false;
    std::string uid;
    int logins = 0;  // login frames received, refused ones included
    // The AckList of every heartbeat, in order.
    std::vector<std::vector<ChatServerAck>> heartbeats;
    std::vector<std::string> rooms;  // entered, in order
    // The messages delivered to it (20012), by id, in order.
    std::vector<std::uint64_t> delivered;
    bool open = true;
    // "client close", "abort", "lost", "server stopped".
    std::string endedBy;
};

struct ChatServerImpl;

class ChatServer : public WsServer<WsServerOptions<"/chat">, ChatServerSession, ChatServerImpl> {
public:
    using WsServer::WsServer;

    static constexpr std::int32_t kInvalidLoginKey = 20004;

    using Ack = ChatServerAck;
    using Frame = ChatServerFrame;

    // A login of this player with this key succeeds from now on.
    void AcceptLogin(std::string uid, std::string key);
    // The next `times` logins are answered with code 20004 whatever they carry.
    void RefuseLogins(int times = 1);
    // The next `times` enter requests get no reply, and the room is not entered.
    void WithholdEnterRoom(int times = 1);
    // Drops every open session's connection without a close frame, as a reset.
    std::size_t DropAll();
    // A frame of `cmd` with `body` to every session that has logged in; returns how many.
    std::size_t SendFrame(std::int32_t cmd, std::string body);
    // 20006 (ReconnectRsp) to every session that has logged in.
    std::size_t SendReconnect();
    // Raw bytes as one binary message to every session that has logged in.
    std::size_t SendBytes(std::string bytes);

    // Messages sent by clients, as the server stamped them, encoded ChatMsg each.
    std::vector<std::string> Messages() const;
};

}  // namespace devserver
