#pragma once
// The API the devserver's WebSocket servers (PushServer, ChatServer) share: options, the
// start and the stop, the URL, the sessions' records and the settle. A server names its
// options, its session record and its state (`Impl`, which derives from WsServerBase);
// the members are defined once in WsServerBase.h and instantiated in the server's
// source, so Asio stays out of this header.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "tools/devserver/WsClientConnection.h"

namespace devserver {

// A path as a template argument: the default path of a server's options.
template <std::size_t N>
struct WsPath {
    constexpr WsPath(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
    }
    char chars[N];
};

template <WsPath DefaultPath>
struct WsServerOptions {
    // Null: engine::Clock::Current() at each use.
    engine::Clock* clock = nullptr;
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;  // 0: an ephemeral port
    std::string path = DefaultPath.chars;
};

template <class OptionsT, class SessionT, class ImplT>
class WsServer {
public:
    using Options = OptionsT;
    using Session = SessionT;
    using Impl = ImplT;
    // One client connection as the client sees it, for the settle.
    using ClientConnection = WsClientConnection;
    using ClientProbe = WsClientProbe;

    explicit WsServer(Options options);
    WsServer();
    ~WsServer();  // Stop
    WsServer(const WsServer&) = delete;
    WsServer& operator=(const WsServer&) = delete;

    // Binds and starts the I/O thread; returns the bound port. Throws when the address
    // cannot be bound.
    std::uint16_t Start();
    // Drops every connection and ends the I/O thread.
    void Stop();
    std::uint16_t port() const;
    // "ws://host:port" and the path.
    std::string Url() const;

    std::vector<Session> Sessions() const;
    std::size_t OpenCount() const;

    // Releases what is due, then waits (real time, bounded) until nothing is in flight
    // between the server and the client's connections to it but what the server holds on
    // purpose. Every connection to this server must be in the probe. False when the time
    // ran out.
    bool Settle(const ClientProbe& client, double timeoutSeconds = 5.0);
    // A settle function for Engine::AddSettler. Remove it before the server goes.
    std::function<void()> Settler(ClientProbe client);

protected:
    std::shared_ptr<Impl> impl_;
};

}  // namespace devserver
