#pragma once
// What the push server's files share: the server's state, and one connection from
// accept to end. Beast's WebSocket and HTTP operations are large templates, so each
// one's use sits in a file of its own: PushServer.Accept.cpp (the HTTP upgrade),
// PushServer.Read.cpp (frames in), PushServer.Write.cpp (frames and closes out), and
// PushServer.cpp (the API and the settle). Only those include this header.

// Before Asio: its headers use std::exchange without including it.
#include <utility>

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/websocket/teardown.hpp>
#include <map>
#include <optional>

#include "engine/Clock.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/WsConn.h"
#include "tools/devserver/WsServerBase.h"

namespace devserver::push {

using namespace wsnames;

// A socket whose read completions can be held back: while the gate is shut, a finished
// read is parked, bytes and all, and handed to the WebSocket layer only when the gate
// opens. So a slowed session takes nothing the client sends, its close frame included,
// until then, wherever the WebSocket layer was in its reading. I/O thread only.
class GatedStream {
public:
    using executor_type = tcp::socket::executor_type;

    explicit GatedStream(tcp::socket socket) : socket_(std::move(socket)) {}

    executor_type get_executor() noexcept { return socket_.get_executor(); }
    tcp::socket& socket() { return socket_; }

    template <class Buffers, class Handler>
    void async_read_some(const Buffers& buffers, Handler&& handler) {
        socket_.async_read_some(buffers, GatedRead<std::decay_t<Handler>>{this, std::forward<Handler>(handler)});
    }

    template <class Buffers, class Handler>
    void async_write_some(const Buffers& buffers, Handler&& handler) {
        socket_.async_write_some(buffers, std::forward<Handler>(handler));
    }

    void Shut() { shut_ = true; }
    void Open() {
        shut_ = false;
        if (auto parked = std::move(parked_)) parked->Run();
    }
    // Drops a parked completion (and the session it keeps alive).
    void DropParked() { parked_.reset(); }

    friend void teardown(beast::role_type role, GatedStream& s, beast::error_code& ec) {
        websocket::teardown(role, s.socket_, ec);
    }
    template <class Handler>
    friend void async_teardown(beast::role_type role, GatedStream& s, Handler&& handler) {
        websocket::async_teardown(role, s.socket_, std::forward<Handler>(handler));
    }
    friend void beast_close_socket(GatedStream& s) {
        beast::error_code ignored;
        s.socket_.close(ignored);
    }

private:
    struct Parked {
        virtual ~Parked() = default;
        virtual void Run() = 0;
    };
    template <class Handler>
    struct ParkedRead final : Parked {
        ParkedRead(Handler h, beast::error_code e, std::size_t b) : handler(std::move(h)), ec(e), bytes(b) {}
        void Run() override { handler(ec, bytes); }
        Handler handler;
        beast::error_code ec;
        std::size_t bytes;
    };
    template <class Handler>
    struct GatedRead {
        GatedStream* stream;
        Handler handler;
        void operator()(beast::error_code ec, std::size_t bytes) {
            if (stream->shut_) {
                stream->parked_ = std::make_unique<ParkedRead<Handler>>(std::move(handler), ec, bytes);
                return;
            }
            handler(ec, bytes);
        }
    };

    tcp::socket socket_;
    bool shut_ = false;
    std::unique_ptr<Parked> parked_;
};

enum class Phase { Handshake, Stalled, Refusing, Open, Closing, Done };

struct Outgoing {
    enum class Kind { Text, Binary, Close } kind;
    std::string data;
};

struct Conn;

}  // namespace devserver::push

namespace devserver {

struct PushServerImpl : WsServerBase<PushServer::Session, push::Conn> {
    using Conn = push::Conn;
    using Options = PushServer::Options;
    using ClientConnection = WsClientConnection;

    explicit PushServerImpl(Options o) : WsServerBase("push"), options(std::move(o)) {}

    void BeforeSettleLocked() { ReleaseDueLocked(); }
    void OnSettlerLocked() { settleOnly = true; }
    void OnStopIo() { poller.Cancel(); }
    void OnStopLocked() { delayed.clear(); }

    engine::Clock& clock() const { return options.clock ? *options.clock : engine::Clock::Current(); }
    void Accept();
    void ReleaseDueLocked();
    void ArmTimer();
    bool SettledLocked(const std::vector<ClientConnection>& client) const;
    Conn* FindByPortLocked(std::uint16_t port) const;

    Options options;
    boost::asio::io_context& io = loop.io;
    DuePoller poller{io};

    std::map<std::int64_t, std::string> expectedLogins;  // uid -> key; empty: any login
    bool echo = false;
    double echoDelay = 0;
    int refuseNext = 0;
    int stallNext = 0;
    std::size_t handshakes = 0;
    std::size_t maxOpen = 0;
    struct Delayed {
        std::weak_ptr<Conn> conn;
        double dueAt;
        std::string text;
    };
    std::vector<Delayed> delayed;
    bool settleOnly = false;
};

}  // namespace devserver

namespace devserver::push {

// One TCP connection from accept to end.
struct Conn : WsConn<Conn, PushServerImpl, GatedStream, Outgoing, Phase> {
    using WsConn::WsConn;

    // A close is not counted in writesPending.
    static bool Counted(const Outgoing& out) { return out.kind != Outgoing::Kind::Close; }
    GatedStream& stream() { return ws.next_layer(); }
    tcp::socket& socket() { return stream().socket(); }

    void ReadRequest();
    void Answer();
    void WatchUntilGone();
    void ReadLoop();
    void OnFrame(std::string data, bool binary);
    void WriteNext();
    void OnFinish() { stream().DropParked(); }
    void OnFinishLocked() { deafUntil.reset(); }

    char scratch[256];

    // guarded
    std::optional<double> deafUntil;
};

}  // namespace devserver::push
