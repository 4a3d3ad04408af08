#include "tools/devserver/PushServer.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <chrono>

#include "engine/Console.h"
#include "tools/devserver/PushServer.Conn.h"

namespace devserver {

using namespace wsnames;
using push::Conn;
using push::Outgoing;
using push::Phase;

void PushServer::Impl::Accept() {
    AcceptNext([this](tcp::socket socket) { return std::make_shared<Conn>(std::move(socket), this); },
               [this] { ++handshakes; });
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
    poller.Arm(mutex, settleOnly, [this] {
        ReleaseDueLocked();
        return !delayed.empty() ||
               std::any_of(conns.begin(), conns.end(), [](auto& c) { return c->deafUntil.has_value(); });
    });
}

bool PushServer::Impl::SettledLocked(const std::vector<ClientConnection>& all) const {
    const std::vector<ClientConnection> client = OursOf(all);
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

template class WsServer<PushServer::Options, PushServer::Session, PushServer::Impl>;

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
    return impl_->AbortWhere([](const Conn& c) { return c.phase == Phase::Open || c.phase == Phase::Closing; });
}

void PushServer::RefuseNext(int times) { impl_->AddTimes(impl_->refuseNext, times); }

void PushServer::StallNext(int times) { impl_->AddTimes(impl_->stallNext, times); }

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

std::size_t PushServer::MaxOpenCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->maxOpen;
}

std::size_t PushServer::HandshakeCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->handshakes;
}

}  // namespace devserver
