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
    phase = Phase::Done;
    writesPending = 0;
    server->EndLocked(keep, RecordLocked(), endedBy);
}

void Conn::Abort() {
    beast::error_code ignored;
    ws.next_layer().set_option(asio::socket_base::linger(true, 0), ignored);
    Finish("abort");
}

}  // namespace devserver::chat

namespace devserver {

void ChatServer::Impl::Accept() {
    AcceptNext([this](tcp::socket socket) { return std::make_shared<Conn>(std::move(socket), this); }, [] {});
}

bool ChatServer::Impl::SettledLocked(const std::vector<ClientConnection>& all) const {
    const std::vector<ClientConnection> client = OursOf(all);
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

void ChatServer::Stop() { impl_->StopAll({}, {}); }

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
    impl_->RunOnIo([&] {
        for (auto& c : targets) c->Abort();
    });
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

std::vector<ChatServer::Session> ChatServer::Sessions() const { return impl_->Sessions(); }

std::size_t ChatServer::OpenCount() const { return impl_->OpenCount(); }

std::vector<std::string> ChatServer::Messages() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->messages;
}

bool ChatServer::Settle(const ClientProbe& client, double timeoutSeconds) {
    return impl_->SettleWait("chat", client, timeoutSeconds, {},
                             [this](const std::vector<ClientConnection>& all) { return impl_->SettledLocked(all); });
}

std::function<void()> ChatServer::Settler(ClientProbe client) {
    return [this, client = std::move(client)] { Settle(client); };
}

}  // namespace devserver
