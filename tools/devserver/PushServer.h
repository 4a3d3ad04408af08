#pragma once
// The game server's push channel: WebSocket sessions with JSON text frames, on a
// loopback port of its own and an I/O thread of its own. Every public call is
// thread-safe.
//
//   devserver::PushServer push({.clock = &engine.clock()});
//   std::string url = push.Url();           // "ws://127.0.0.1:PORT/push"
//   push.Send(R"({"msgType":"LoginSucc"})");
//
// What a real push server checks, it checks: the first frame of a session must be the
// login frame {"msgType":"login", "uid":<number>, "mtkey":"<text>"} (with ExpectLogin,
// of one of the players told of, with its key), or the session is closed with the policy
// code 1008. Scripted frames go only to sessions that have logged in (SendTo: of those
// players). Faults for tests: refused and stalled
// handshakes, normal closes, resets, and slow closes.
//
// Time: heartbeat echoes and slow closes are timed on the given engine clock. Under a
// virtual clock install `Settler(probe)` with Engine::AddSettler: before every frame it
// releases what is due and waits (real time, bounded) until every frame in flight in
// either direction has arrived and every handshake and close has finished, except what
// the server holds on purpose (a stalled handshake, a slowed session).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "tools/devserver/WsServer.h"

namespace devserver {

struct PushServerFrame {
    std::string data;
    bool binary = false;
    double receivedAt = 0;  // the server's clock, monotonic seconds
};

struct PushServerSession {
    int id = 0;  // 1, 2, ... in the order handshakes were accepted
    double connectedAt = 0;
    std::string origin;                   // the handshake's "Origin" header
    std::vector<PushServerFrame> frames;  // everything received, in order
    bool loggedIn = false;
    std::int64_t uid = 0;
    std::string mtkey;
    // The "time" member of every heartbeat frame, in order.
    std::vector<std::int64_t> heartbeats;
    bool open = true;
    // How the session ended: "client close", "server close", "abort", "login refused", "lost".
    std::string endedBy;
};

struct PushServerImpl;

class PushServer : public WsServer<WsServerOptions<"/push">, PushServerSession, PushServerImpl> {
public:
    using WsServer::WsServer;

    using Frame = PushServerFrame;

    // Login frames must name a player told of this way, with its key, from now on; a
    // player told of again takes the new key.
    void ExpectLogin(std::int64_t uid, std::string mtkey);
    // Answers every heartbeat frame with {"msgType":"hb"}, `delaySeconds` of the
    // server's clock after it arrived. Off by default.
    void EchoHeartbeats(bool on, double delaySeconds = 0);

    // A frame to every open session that has logged in; returns how many.
    std::size_t Send(std::string text);
    std::size_t SendBinary(std::string bytes);
    // A frame to every open session that has logged in as one of these players.
    std::size_t SendTo(const std::vector<std::int64_t>& uids, std::string text);
    // A normal close (1000) of every open session.
    std::size_t CloseAll(std::string reason = {});
    // Drops every open session's connection without a close frame, as a reset.
    std::size_t AbortAll();
    // The next `times` handshakes are refused (HTTP 403) or stalled: a stalled one is
    // never answered, and holds until the client gives up.
    void RefuseNext(int times = 1);
    void StallNext(int times = 1);
    // Every open session stops reading for `seconds` of the server's clock: what the
    // client sends meanwhile, a close included, is taken and answered only then.
    void SlowClose(double seconds);

    // The most sessions that were open at one time.
    std::size_t MaxOpenCount() const;
    // TCP connections accepted, refused and stalled handshakes included.
    std::size_t HandshakeCount() const;
};

}  // namespace devserver
