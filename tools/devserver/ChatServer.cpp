#include "tools/devserver/ChatServer.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <chrono>

#include "chat.pb.h"
#include "engine/Console.h"
#include "tools/devserver/ChatServer.Conn.h"

namespace devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using chat::Conn;
using chat::Phase;

}  // namespace devserver

namespace devserver::chat {

void Conn::Finish(const char* endedBy) {
    if (done) return;
    done = true;
    beast::error_code ignored;
    ws.next_layer().close(ignored);
    std::shared_ptr<Conn> keep = shared_from_this();
    std::lock_guard lock(server->mutex);
    if (auto* rec = RecordLocked()) {
        rec->open = false;
        if (rec->endedBy.empty()) rec->endedBy = endedBy;
    }
    phase = Phase::Done;
    writesPending = 0;
    std::erase(server->conns, keep);
    server->changed.notify_all();
}

void Conn::Abort() {
    beast::error_code ignored;
    ws.next_layer().set_option(asio::socket_base::linger(true, 0), ignored);
    Finish("abort");
}

}  // namespace devserver::chat

namespace devserver {

void ChatServer::Impl::Accept() {
    loop.acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) return;  // closed by Stop
        // Frames go out at once, not after the client's delayed acknowledgement.
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        beast::error_code portError;
        const std::uint16_t port = socket.remote_endpoint(portError).port();
        auto conn = std::make_shared<Conn>(std::move(socket), this);
        {
            std::lock_guard lock(mutex);
            conn->remotePort = portError ? 0 : port;
            conns.push_back(conn);
            changed.notify_all();
        }
        conn->Start();
        Accept();
    });
}

bool ChatServer::Impl::SettledLocked(const std::vector<ClientConnection>& all) const {
    std::vector<ClientConnection> client;
    for (auto& cc : all)
        if (cc.remotePort == loop.port()) client.push_back(cc);
    for (auto& c : conns) {
        if (c->phase == Phase::Handshake || c->writesPending > 0) return false;
        // The client's end is gone; this end is about to see it.
        if (std::none_of(client.begin(), client.end(), [&](auto& cc) { return cc.localPort == c->remotePort; })) return false;
    }
    for (auto& cc : client) {
        if (cc.phase != ClientConnection::Phase::Open || cc.writesPending > 0) return false;
        auto it = std::find_if(conns.begin(), conns.end(), [&](auto& c) { return c->remotePort == cc.localPort; });
        if (it == conns.end() || (*it)->phase != Phase::Open) return false;
        if ((*it)->framesRead != cc.framesWritten || (*it)->framesWritten != cc.framesRead) return false;
    }
    return true;
}

ChatServer::ChatServer(Options options) : impl_(std::make_shared<Impl>(std::move(options))) {}
ChatServer::ChatServer() : ChatServer(Options{}) {}
ChatServer::~ChatServer() { Stop(); }

std::uint16_t ChatServer::Start() {
    return impl_->loop.Start(impl_->options.host, impl_->options.port, [impl = impl_.get()] { impl->Accept(); });
}

void ChatServer::Stop() {
    const bool wasRunning = impl_->loop.Stop([impl = impl_.get()] {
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
    for (auto& rec : impl_->records) rec.open = false;
    impl_->changed.notify_all();
}

std::uint16_t ChatServer::port() const { return impl_->loop.port(); }

std::string ChatServer::Url() const {
    return "ws://" + impl_->options.host + ":" + std::to_string(impl_->loop.port()) + impl_->options.path;
}

void ChatServer::AcceptLogin(std::string uid, std::string key) {
    std::lock_guard lock(impl_->mutex);
    impl_->keys[std::move(uid)] = std::move(key);
}

void ChatServer::RefuseLogins(int times) {
    std::lock_guard lock(impl_->mutex);
    impl_->refuseLogins += std::max(times, 0);
}

void ChatServer::WithholdEnterRoom(int times) {
    std::lock_guard lock(impl_->mutex);
    impl_->withholdEnter += std::max(times, 0);
}

std::size_t ChatServer::DropAll() {
    std::vector<std::shared_ptr<Conn>> targets;
    {
        std::lock_guard lock(impl_->mutex);
        for (auto& c : impl_->conns)
            if (c->phase == Phase::Open) targets.push_back(c);
    }
    // Done before the call returns, so a settle never waits on a connection being reset.
    std::mutex doneMutex;
    std::condition_variable doneCv;
    bool finished = false;
    asio::post(impl_->loop.io, [&] {
        for (auto& c : targets) c->Abort();
        std::lock_guard lock(doneMutex);
        finished = true;
        doneCv.notify_all();
    });
    std::unique_lock lock(doneMutex);
    doneCv.wait(lock, [&] { return finished || !impl_->loop.running(); });
    return targets.size();
}

namespace {

template <class Make>
std::size_t ToLoggedIn(ChatServer::Impl& impl, Make make) {
    std::lock_guard lock(impl.mutex);
    std::size_t count = 0;
    for (auto& c : impl.conns) {
        if (c->phase != Phase::Open) continue;
        const ChatServer::Session* rec = c->RecordLocked();
        if (!rec || !rec->loggedIn) continue;
        impl.PostLocked(c, make(*rec));
        ++count;
    }
    return count;
}

}  // namespace

std::size_t ChatServer::SendFrame(std::int32_t cmd, std::string body) {
    return ToLoggedIn(*impl_, [&](const Session& rec) { return EncodeChatFrame(rec.uid, cmd, body); });
}

std::size_t ChatServer::SendReconnect() {
    pb::ReconnectRsp rsp;
    rsp.mutable_head()->set_code(0);
    return SendFrame(pb::LOGIC_CMD_RECONNECT_RSP, rsp.SerializeAsString());
}

std::size_t ChatServer::SendBytes(std::string bytes) {
    return ToLoggedIn(*impl_, [&](const Session&) { return bytes; });
}

std::vector<ChatServer::Session> ChatServer::Sessions() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->records;
}

std::size_t ChatServer::OpenCount() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<std::size_t>(std::count_if(impl_->records.begin(), impl_->records.end(), [](auto& r) { return r.open; }));
}

std::vector<std::string> ChatServer::Messages() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->messages;
}

bool ChatServer::Settle(const ClientProbe& client, double timeoutSeconds) {
    using steady = std::chrono::steady_clock;
    const auto deadline =
        steady::now() + std::chrono::duration_cast<steady::duration>(std::chrono::duration<double>(timeoutSeconds));
    std::unique_lock lock(impl_->mutex);
    for (;;) {
        lock.unlock();
        std::vector<ClientConnection> connections = client ? client() : std::vector<ClientConnection>{};
        lock.lock();
        if (impl_->SettledLocked(connections)) return true;
        if (steady::now() >= deadline) {
            engine::Console::LogWarning("devserver: chat settle timed out with " + std::to_string(impl_->conns.size()) +
                                        " server connections and " + std::to_string(connections.size()) +
                                        " client connections");
            return false;
        }
        impl_->changed.wait_for(lock, std::chrono::milliseconds(1));
    }
}

std::function<void()> ChatServer::Settler(ClientProbe client) {
    return [this, client = std::move(client)] { Settle(client); };
}

}  // namespace devserver
