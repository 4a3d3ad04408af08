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
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "tools/devserver/WsClientConnection.h"

namespace devserver {

class PushServer {
public:
    struct Options {
        // Null: engine::Clock::Current() at each use.
        engine::Clock* clock = nullptr;
        std::string host = "127.0.0.1";
        std::uint16_t port = 0;  // 0: an ephemeral port
        std::string path = "/push";
    };

    struct Frame {
        std::string data;
        bool binary = false;
        double receivedAt = 0;  // the server's clock, monotonic seconds
    };

    struct Session {
        int id = 0;  // 1, 2, ... in the order handshakes were accepted
        double connectedAt = 0;
        std::string origin;  // the handshake's "Origin" header
        std::vector<Frame> frames;  // everything received, in order
        bool loggedIn = false;
        std::int64_t uid = 0;
        std::string mtkey;
        // The "time" member of every heartbeat frame, in order.
        std::vector<std::int64_t> heartbeats;
        bool open = true;
        // How the session ended: "client close", "server close", "abort", "login refused", "lost".
        std::string endedBy;
    };

    explicit PushServer(Options options);
    PushServer();
    ~PushServer();  // Stop
    PushServer(const PushServer&) = delete;
    PushServer& operator=(const PushServer&) = delete;

    // Binds and starts the I/O thread; returns the bound port. Throws when the address
    // cannot be bound.
    std::uint16_t Start();
    // Drops every connection and ends the I/O thread.
    void Stop();
    std::uint16_t port() const;
    // "ws://host:port" and the path.
    std::string Url() const;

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

    std::vector<Session> Sessions() const;
    std::size_t OpenCount() const;
    // The most sessions that were open at one time.
    std::size_t MaxOpenCount() const;
    // TCP connections accepted, refused and stalled handshakes included.
    std::size_t HandshakeCount() const;

    // One client connection as the client sees it, for the settle.
    using ClientConnection = WsClientConnection;
    using ClientProbe = WsClientProbe;
    // Releases what is due, then waits until nothing is in flight between the server and
    // the client's connections to it but what the server holds on purpose. Every
    // connection to this server must be in the probe. False when the time ran out.
    bool Settle(const ClientProbe& client, double timeoutSeconds = 5.0);
    // A settle function for Engine::AddSettler. Remove it before the server goes.
    std::function<void()> Settler(ClientProbe client);

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace devserver
