// A push connection's HTTP upgrade: the request, then a refusal, a stall or the accept.

#include <algorithm>

#include "tools/devserver/PushServer.Conn.h"
#include "tools/devserver/WsConn.Handshake.h"

namespace devserver::push {

void Conn::ReadRequest() { ReadUpgradeRequest(*this); }

// Decides the handshake's fate under the lock, then does the network work after releasing it.
void Conn::Answer() {
    Phase next = Phase::Open;
    {
        std::lock_guard lock(server->mutex);
        // A scripted refusal comes before a stall, and each uses up one handshake. With both
        // counters at 1, the first client is refused, the second stalled, and the third judged by
        // its request.
        if (server->refuseNext > 0) {
            --server->refuseNext;
            next = Phase::Refusing;
        } else if (server->stallNext > 0) {
            --server->stallNext;
            next = Phase::Stalled;
        }
        if (next == Phase::Open && !UpgradesAt(*this, server->options.path)) next = Phase::Refusing;
        // `next` being Open only means go ahead; the connection stays in Handshake until the
        // upgrade is accepted.
        phase = next == Phase::Open ? Phase::Handshake : next;
        server->changed.notify_all();
    }
    if (next == Phase::Stalled) return WatchUntilGone();
    if (next == Phase::Refusing) return RefuseUpgrade(*this, "push handshake refused", true);
    AcceptUpgrade(*this, [](PushServerImpl& s) {
        // Closing connections still count as open, and maxOpen keeps the highest count seen.
        std::size_t open = std::count_if(s.conns.begin(), s.conns.end(),
                                         [](auto& c) { return c->phase == Phase::Open || c->phase == Phase::Closing; });
        s.maxOpen = std::max(s.maxOpen, open);
    });
}

// A stalled handshake is never answered; the connection ends when the client gives up.
void Conn::WatchUntilGone() {
    // Reads the socket directly, bypassing the gate, and discards the bytes; `self` keeps the
    // connection alive meanwhile.
    stream().socket().async_read_some(asio::buffer(scratch),
                                      [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                          if (ec) return self->Finish("lost");
                                          self->WatchUntilGone();
                                      });
}

}  // namespace devserver::push
