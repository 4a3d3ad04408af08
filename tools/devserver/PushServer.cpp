#include "tools/devserver/PushServer.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <chrono>

#include "engine/Console.h"
#include "tools/devserver/PushServer.Conn.h"

namespace devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using push::Conn;
using push::Outgoing;
using push::Phase;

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
        // Frames go out at once, not after the client's delayed acknowledgement.
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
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
    impl_->expectedLogins[uid] = std::move(mtkey);
}

void PushServer::EchoHeartbeats(bool on, double delaySeconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->echo = on;
    impl_->echoDelay = delaySeconds;
}

namespace {

std::size_t SendToLoggedIn(PushServer::Impl& impl, Outgoing::Kind kind, const std::string& data,
                           const std::vector<std::int64_t>* uids = nullptr) {
    std::vector<std::shared_ptr<Conn>> targets;
    {
        std::lock_guard lock(impl.mutex);
        for (auto& c : impl.conns) {
            if (c->phase != Phase::Open || !impl.records[c->record].loggedIn) continue;
            if (uids && std::find(uids->begin(), uids->end(), impl.records[c->record].uid) == uids->end()) continue;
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

std::size_t PushServer::SendTo(const std::vector<std::int64_t>& uids, std::string text) {
    return SendToLoggedIn(*impl_, Outgoing::Kind::Text, text, &uids);
}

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
