/*
 * Gives callers their controls over a running chat server and judges when its traffic has come to
 * rest. The calls act on one shared Impl: AcceptLogin, Messages and the sends hold its mutex while
 * they touch keys, messages and connections. Sends share one path, from SendReconnect through
 * SendFrame to ToLoggedIn, which posts to the connections that qualify.
 */
#include "tools/devserver/ChatServer.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <chrono>

#include "chat.pb.h"
#include "engine/Console.h"
#include "tools/devserver/ChatServer.Conn.h"

namespace devserver {

using namespace wsnames;
using chat::Conn;
using chat::Phase;

void ChatServer::Impl::Accept() {
    AcceptNext([this](tcp::socket socket) { return std::make_shared<Conn>(std::move(socket), this); }, [] {});
}

// Pairs the two ends by port, since a client's local port is the server's remote port. Both lists
// are walked: the first loop finds connections whose client is gone, the second finds clients that
// have no open connection here yet. The caller holds the mutex.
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
        // The counters cross over: with 3 frames written by the client and 2 read here, one is
        // still on its way and the answer is false.
        if ((*it)->framesRead != cc.framesWritten || (*it)->framesWritten != cc.framesRead) return false;
    }
    return true;
}

template class WsServer<ChatServer::Options, ChatServer::Session, ChatServer::Impl>;

void ChatServer::AcceptLogin(std::string uid, std::string key) {
    std::lock_guard lock(impl_->mutex);
    impl_->keys[std::move(uid)] = std::move(key);
}

void ChatServer::RefuseLogins(int times) { impl_->AddTimes(impl_->refuseLogins, times); }

void ChatServer::WithholdEnterRoom(int times) { impl_->AddTimes(impl_->withholdEnter, times); }

std::size_t ChatServer::DropAll() {
    return impl_->AbortWhere([](const Conn& c) { return c.phase == Phase::Open; });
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
        // The returned count is of frames posted, not of frames that have arrived.
        impl.PostLocked(c, make(*rec));
        ++count;
    }
    return count;
}

}  // namespace

std::size_t ChatServer::SendFrame(std::int32_t cmd, std::string body) {
    // Encoded anew for each session, because the frame carries that session's own UID.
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

std::vector<std::string> ChatServer::Messages() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->messages;
}

}  // namespace devserver
