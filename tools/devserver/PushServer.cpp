#include "tools/devserver/PushServer.h"

// Before Asio: its headers use std::exchange without including it.
#include <utility>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Console.h"
#include "tools/devserver/ServerLoop.h"

namespace devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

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

using Json = nlohmann::json;

}  // namespace

struct Conn;

struct PushServer::Impl {
    explicit Impl(Options o) : options(std::move(o)) {}

    engine::Clock& clock() const { return options.clock ? *options.clock : engine::Clock::Current(); }
    void Accept();
    void ReleaseDueLocked();
    void ArmTimer();
    bool SettledLocked(const std::vector<ClientConnection>& client) const;
    Conn* FindByPortLocked(std::uint16_t port) const;

    Options options;
    ServerLoop loop{"push server"};
    asio::io_context& io = loop.io;
    tcp::acceptor& acceptor = loop.acceptor;
    asio::steady_timer timer{io};
    bool timerArmed = false;  // I/O thread only

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<PushServer::Session> records;
    std::vector<std::shared_ptr<Conn>> conns;  // every connection not yet done
    std::optional<std::pair<std::int64_t, std::string>> expectedLogin;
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

// One TCP connection from accept to end. Fields under "guarded" belong to the
// server's mutex; the rest to the I/O thread.
struct Conn : std::enable_shared_from_this<Conn> {
    Conn(tcp::socket socket, PushServer::Impl* server) : ws(GatedStream(std::move(socket))), server(server) {}

    GatedStream& stream() { return ws.next_layer(); }

    void Start() { ReadRequest(); }
    void ReadRequest();
    void Answer();
    void WatchUntilGone();
    void ReadLoop();
    void OnFrame(std::string data, bool binary);
    // Queues an outgoing frame; the caller has counted it in writesPending.
    void Enqueue(Outgoing out);
    void WriteNext();
    void Finish(const char* endedBy);
    void Abort();

    PushServer::Session* RecordLocked() { return record >= 0 ? &server->records[record] : nullptr; }

    websocket::stream<GatedStream> ws;
    PushServer::Impl* server;
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    std::deque<Outgoing> outbox;
    bool writing = false;
    bool done = false;
    char scratch[256];

    // guarded
    Phase phase = Phase::Handshake;
    std::uint16_t remotePort = 0;
    int record = -1;
    std::size_t framesWritten = 0;
    std::size_t writesPending = 0;
    std::optional<double> deafUntil;
};

void Conn::ReadRequest() {
    http::async_read(stream(), buffer, request, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) return self->Finish("lost");
        self->Answer();
    });
}

void Conn::Answer() {
    Phase next = Phase::Open;
    {
        std::lock_guard lock(server->mutex);
        if (server->refuseNext > 0) {
            --server->refuseNext;
            next = Phase::Refusing;
        } else if (server->stallNext > 0) {
            --server->stallNext;
            next = Phase::Stalled;
        }
        std::string_view target(request.target().data(), request.target().size());
        if (next == Phase::Open && (target.substr(0, target.find('?')) != server->options.path || !websocket::is_upgrade(request)))
            next = Phase::Refusing;
        phase = next == Phase::Open ? Phase::Handshake : next;
        server->changed.notify_all();
    }
    if (next == Phase::Stalled) return WatchUntilGone();
    if (next == Phase::Refusing) {
        auto res = std::make_shared<http::response<http::string_body>>(http::status::forbidden, request.version());
        res->keep_alive(false);
        res->body() = "push handshake refused";
        res->prepare_payload();
        http::async_write(stream(), *res, [self = shared_from_this(), res](beast::error_code, std::size_t) {
            beast::error_code ignored;
            self->stream().socket().shutdown(tcp::socket::shutdown_both, ignored);
            self->Finish("refused");
        });
        return;
    }
    std::string origin(request[http::field::origin]);
    ws.async_accept(request, [self = shared_from_this(), origin](beast::error_code ec) {
        if (ec) return self->Finish("lost");
        {
            auto* s = self->server;
            std::lock_guard lock(s->mutex);
            PushServer::Session rec;
            rec.id = static_cast<int>(s->records.size()) + 1;
            rec.connectedAt = s->clock().MonotonicSeconds();
            rec.origin = origin;
            s->records.push_back(std::move(rec));
            self->record = static_cast<int>(s->records.size()) - 1;
            self->phase = Phase::Open;
            std::size_t open = std::count_if(s->conns.begin(), s->conns.end(), [](auto& c) {
                return c->phase == Phase::Open || c->phase == Phase::Closing;
            });
            s->maxOpen = std::max(s->maxOpen, open);
            s->changed.notify_all();
        }
        self->ReadLoop();
    });
}

// A stalled handshake is never answered; the connection ends when the client gives up.
void Conn::WatchUntilGone() {
    stream().socket().async_read_some(asio::buffer(scratch), [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) return self->Finish("lost");
        self->WatchUntilGone();
    });
}

void Conn::ReadLoop() {
    ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) {
            bool serverClosed;
            {
                std::lock_guard lock(self->server->mutex);
                serverClosed = self->phase == Phase::Closing;
            }
            return self->Finish(serverClosed ? "server close" : ec == websocket::error::closed ? "client close" : "lost");
        }
        std::string data = beast::buffers_to_string(self->buffer.data());
        self->buffer.consume(self->buffer.size());
        self->OnFrame(std::move(data), !self->ws.got_text());
        if (!self->done) self->ReadLoop();
    });
}

void Conn::OnFrame(std::string data, bool binary) {
    bool refuse = false;
    bool echoNow = false;
    bool echoLater = false;
    {
        auto* s = server;
        std::lock_guard lock(s->mutex);
        PushServer::Session& rec = *RecordLocked();
        const double now = s->clock().MonotonicSeconds();
        rec.frames.push_back({data, binary, now});
        Json frame = binary ? Json() : Json::parse(data, nullptr, false);
        std::string type = frame.is_object() && frame.value("msgType", Json()).is_string() ? frame["msgType"].get<std::string>() : "";
        if (!rec.loggedIn) {
            bool ok = type == "login" && frame.contains("uid") && frame["uid"].is_number_integer() &&
                      frame.contains("mtkey") && frame["mtkey"].is_string();
            if (ok && s->expectedLogin)
                ok = frame["uid"].get<std::int64_t>() == s->expectedLogin->first &&
                     frame["mtkey"].get<std::string>() == s->expectedLogin->second;
            if (ok) {
                rec.loggedIn = true;
                rec.uid = frame["uid"].get<std::int64_t>();
                rec.mtkey = frame["mtkey"].get<std::string>();
            } else if (phase == Phase::Open) {
                refuse = true;
                phase = Phase::Closing;
                rec.endedBy = "login refused";
            }
        } else if (type == "hb") {
            rec.heartbeats.push_back(frame.contains("time") && frame["time"].is_number_integer() ? frame["time"].get<std::int64_t>() : -1);
            if (s->echo) {
                if (s->echoDelay <= 0) {
                    echoNow = true;
                    ++writesPending;
                } else {
                    s->delayed.push_back({weak_from_this(), now + s->echoDelay, R"({"msgType":"hb"})"});
                    echoLater = true;
                }
            }
        }
        s->changed.notify_all();
    }
    if (echoLater) server->ArmTimer();
    if (echoNow) Enqueue({Outgoing::Kind::Text, R"({"msgType":"hb"})"});
    if (refuse) Enqueue({Outgoing::Kind::Close, "login refused"});
}

void Conn::Enqueue(Outgoing out) {
    if (done) {
        std::lock_guard lock(server->mutex);
        if (out.kind != Outgoing::Kind::Close && writesPending > 0) --writesPending;
        server->changed.notify_all();
        return;
    }
    outbox.push_back(std::move(out));
    if (!writing) WriteNext();
}

void Conn::WriteNext() {
    if (outbox.empty() || done) {
        writing = false;
        return;
    }
    writing = true;
    auto out = std::make_shared<Outgoing>(std::move(outbox.front()));
    outbox.pop_front();
    if (out->kind == Outgoing::Kind::Close) {
        websocket::close_reason reason(out->data == "login refused" ? websocket::close_code::policy_error
                                                                     : websocket::close_code::normal);
        reason.reason = out->data;
        // The read loop sees the close handshake end and finishes the connection.
        ws.async_close(reason, [self = shared_from_this()](beast::error_code ec) {
            if (ec) self->Finish("server close");
        });
        return;
    }
    ws.text(out->kind == Outgoing::Kind::Text);
    ws.async_write(asio::buffer(out->data), [self = shared_from_this(), out](beast::error_code ec, std::size_t) {
        {
            std::lock_guard lock(self->server->mutex);
            --self->writesPending;
            if (!ec) ++self->framesWritten;
            self->server->changed.notify_all();
        }
        if (ec) return self->Finish("lost");
        self->WriteNext();
    });
}

void Conn::Finish(const char* endedBy) {
    if (done) return;
    done = true;
    beast::error_code ignored;
    stream().socket().close(ignored);
    stream().DropParked();
    std::shared_ptr<Conn> keep = shared_from_this();
    std::lock_guard lock(server->mutex);
    if (auto* rec = RecordLocked()) {
        rec->open = false;
        if (rec->endedBy.empty()) rec->endedBy = endedBy;
    }
    phase = Phase::Done;
    writesPending = 0;
    deafUntil.reset();
    std::erase(server->conns, keep);
    server->changed.notify_all();
}

void Conn::Abort() {
    beast::error_code ignored;
    stream().socket().set_option(asio::socket_base::linger(true, 0), ignored);
    Finish("abort");
}

void PushServer::Impl::Accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) return;  // closed by Stop
        beast::error_code portError;
        std::uint16_t port = socket.remote_endpoint(portError).port();
        auto conn = std::make_shared<Conn>(std::move(socket), this);
        {
            std::lock_guard lock(mutex);
            ++handshakes;
            conn->remotePort = portError ? 0 : port;
            conns.push_back(conn);
            changed.notify_all();
        }
        conn->Start();
        Accept();
    });
}

Conn* PushServer::Impl::FindByPortLocked(std::uint16_t port) const {
    if (port == 0) return nullptr;
    for (auto& c : conns)
        if (c->remotePort == port) return c.get();
    return nullptr;
}

// Hands due echoes to their sessions and opens the gates of slowed sessions whose time
// has come.
void PushServer::Impl::ReleaseDueLocked() {
    const double now = clock().MonotonicSeconds();
    for (auto it = delayed.begin(); it != delayed.end();) {
        if (it->dueAt > now) {
            ++it;
            continue;
        }
        if (auto conn = it->conn.lock(); conn && conn->phase != Phase::Done) {
            ++conn->writesPending;
            asio::post(io, [conn, text = std::move(it->text)]() mutable { conn->Enqueue({Outgoing::Kind::Text, std::move(text)}); });
        }
        it = delayed.erase(it);
    }
    for (auto& conn : conns) {
        if (!conn->deafUntil || *conn->deafUntil > now) continue;
        conn->deafUntil.reset();
        asio::post(io, [conn] {
            if (!conn->done) conn->stream().Open();
        });
    }
}

// Without a settler, due work leaves by itself; polling keeps this right for any clock.
void PushServer::Impl::ArmTimer() {
    if (timerArmed) return;
    {
        std::lock_guard lock(mutex);
        if (settleOnly) return;
    }
    timerArmed = true;
    timer.expires_after(std::chrono::milliseconds(2));
    timer.async_wait([this](beast::error_code ec) {
        timerArmed = false;
        if (ec) return;
        bool more;
        {
            std::lock_guard lock(mutex);
            if (settleOnly) return;
            ReleaseDueLocked();
            more = !delayed.empty() ||
                   std::any_of(conns.begin(), conns.end(), [](auto& c) { return c->deafUntil.has_value(); });
        }
        if (more) ArmTimer();
    });
}

bool PushServer::Impl::SettledLocked(const std::vector<ClientConnection>& all) const {
    std::vector<ClientConnection> client;
    for (auto& cc : all)
        if (cc.remotePort == loop.port()) client.push_back(cc);
    for (auto& c : conns) {
        if (c->phase == Phase::Handshake || c->phase == Phase::Refusing) return false;
        if (c->deafUntil) continue;  // held on purpose
        if (c->phase == Phase::Closing || c->writesPending > 0) return false;
        // The client's end is gone; this end is about to see it.
        if (std::none_of(client.begin(), client.end(), [&](auto& cc) { return cc.localPort == c->remotePort; }))
            return false;
    }
    for (auto& cc : client) {
        const Conn* c = FindByPortLocked(cc.localPort);
        const bool held = c && c->deafUntil;
        switch (cc.phase) {
            case ClientConnection::Phase::Connecting:
                if (!c || c->phase != Phase::Stalled) return false;
                break;
            case ClientConnection::Phase::Closing:
                if (!held) return false;
                break;
            case ClientConnection::Phase::Open:
                if (held) break;
                if (!c || c->phase != Phase::Open || cc.writesPending > 0) return false;
                if (records[c->record].frames.size() != cc.framesWritten || c->framesWritten != cc.framesRead) return false;
                break;
        }
    }
    return true;
}

PushServer::PushServer(Options options) : impl_(std::make_shared<Impl>(std::move(options))) {}
PushServer::PushServer() : PushServer(Options{}) {}
PushServer::~PushServer() { Stop(); }

std::uint16_t PushServer::Start() {
    return impl_->loop.Start(impl_->options.host, impl_->options.port, [impl = impl_.get()] { impl->Accept(); });
}

void PushServer::Stop() {
    bool wasRunning = impl_->loop.Stop([impl = impl_.get()] {
        impl->timer.cancel();
        std::vector<std::shared_ptr<Conn>> conns;
        {
            std::lock_guard lock(impl->mutex);
            conns = impl->conns;
        }
        for (auto& c : conns) c->Finish("server stopped");
    });
    if (!wasRunning) return;
    std::lock_guard lock(impl_->mutex);
    impl_->conns.clear();
    impl_->delayed.clear();
    for (auto& rec : impl_->records) rec.open = false;
    impl_->changed.notify_all();
}

std::uint16_t PushServer::port() const { return impl_->loop.port(); }

std::string PushServer::Url() const {
    return "ws://" + impl_->options.host + ":" + std::to_string(impl_->loop.port()) + impl_->options.path;
}

void PushServer::ExpectLogin(std::int64_t uid, std::string mtkey) {
    std::lock_guard lock(impl_->mutex);
    impl_->expectedLogin.emplace(uid, std::move(mtkey));
}

void PushServer::EchoHeartbeats(bool on, double delaySeconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->echo = on;
    impl_->echoDelay = delaySeconds;
}

namespace {

std::size_t SendToLoggedIn(PushServer::Impl& impl, Outgoing::Kind kind, const std::string& data) {
    std::vector<std::shared_ptr<Conn>> targets;
    {
        std::lock_guard lock(impl.mutex);
        for (auto& c : impl.conns) {
            if (c->phase != Phase::Open || !impl.records[c->record].loggedIn) continue;
            ++c->writesPending;
            targets.push_back(c);
        }
    }
    for (auto& c : targets) asio::post(impl.io, [c, kind, data] { c->Enqueue({kind, data}); });
    return targets.size();
}

}  // namespace

std::size_t PushServer::Send(std::string text) { return SendToLoggedIn(*impl_, Outgoing::Kind::Text, text); }

std::size_t PushServer::SendBinary(std::string bytes) { return SendToLoggedIn(*impl_, Outgoing::Kind::Binary, bytes); }

std::size_t PushServer::CloseAll(std::string reason) {
    std::vector<std::shared_ptr<Conn>> targets;
    {
        std::lock_guard lock(impl_->mutex);
        for (auto& c : impl_->conns) {
            if (c->phase != Phase::Open) continue;
            c->phase = Phase::Closing;
            impl_->records[c->record].endedBy = "server close";
            targets.push_back(c);
        }
        impl_->changed.notify_all();
    }
    for (auto& c : targets) asio::post(impl_->io, [c, reason] { c->Enqueue({Outgoing::Kind::Close, reason}); });
    return targets.size();
}

std::size_t PushServer::AbortAll() {
    std::vector<std::shared_ptr<Conn>> targets;
    {
        std::lock_guard lock(impl_->mutex);
        for (auto& c : impl_->conns)
            if (c->phase == Phase::Open || c->phase == Phase::Closing) targets.push_back(c);
    }
    // Done before the call returns, so a settle never waits on a connection being reset.
    std::mutex doneMutex;
    std::condition_variable doneCv;
    bool finished = false;
    asio::post(impl_->io, [&] {
        for (auto& c : targets) c->Abort();
        std::lock_guard lock(doneMutex);
        finished = true;
        doneCv.notify_all();
    });
    std::unique_lock lock(doneMutex);
    doneCv.wait(lock, [&] { return finished || !impl_->loop.running(); });
    return targets.size();
}

void PushServer::RefuseNext(int times) {
    std::lock_guard lock(impl_->mutex);
    impl_->refuseNext += std::max(times, 0);
}

void PushServer::StallNext(int times) {
    std::lock_guard lock(impl_->mutex);
    impl_->stallNext += std::max(times, 0);
}

void PushServer::SlowClose(double seconds) {
    std::vector<std::shared_ptr<Conn>> targets;
    {
        std::lock_guard lock(impl_->mutex);
        const double until = impl_->clock().MonotonicSeconds() + seconds;
        for (auto& c : impl_->conns) {
            if (c->phase != Phase::Open) continue;
            c->deafUntil = until;
            targets.push_back(c);
        }
    }
    for (auto& c : targets) asio::post(impl_->io, [c] { c->stream().Shut(); });
    asio::post(impl_->io, [impl = impl_.get()] { impl->ArmTimer(); });
}

std::vector<PushServer::Session> PushServer::Sessions() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->records;
}

std::size_t PushServer::OpenCount() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<std::size_t>(std::count_if(impl_->records.begin(), impl_->records.end(), [](auto& r) { return r.open; }));
}

std::size_t PushServer::MaxOpenCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->maxOpen;
}

std::size_t PushServer::HandshakeCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->handshakes;
}

bool PushServer::Settle(const ClientProbe& client, double timeoutSeconds) {
    using steady = std::chrono::steady_clock;
    auto deadline = steady::now() + std::chrono::duration_cast<steady::duration>(std::chrono::duration<double>(timeoutSeconds));
    std::unique_lock lock(impl_->mutex);
    impl_->ReleaseDueLocked();
    for (;;) {
        lock.unlock();
        std::vector<ClientConnection> connections = client ? client() : std::vector<ClientConnection>{};
        lock.lock();
        if (impl_->SettledLocked(connections)) return true;
        if (steady::now() >= deadline) {
            engine::Console::LogWarning("devserver: push settle timed out with " + std::to_string(impl_->conns.size()) +
                                        " server connections and " + std::to_string(connections.size()) +
                                        " client connections");
            return false;
        }
        impl_->changed.wait_for(lock, std::chrono::milliseconds(1));
    }
}

std::function<void()> PushServer::Settler(ClientProbe client) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->settleOnly = true;
    }
    return [this, client = std::move(client)] { Settle(client); };
}

}  // namespace devserver
