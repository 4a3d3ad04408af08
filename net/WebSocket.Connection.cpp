// A connection's transfer from resolving to its end; the WebSocket handshake, reading
// and writing are in files of their own (WebSocket.Connection.h).

#include "net/WebSocket.Connection.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "net/NetSettings.h"

namespace game::websocket_io {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;

// Runs a transfer from name lookup through connecting and securing to its end, for plain and TLS
// addresses alike, because the transport below hides the difference. Each step starts the next
// from its completion handler, and an error leads to Fail and so to End. Writes wait in an outbox
// and go out one at a time, and a close waits for them. The flags are used on the I/O thread
// without a lock; the activity counters go through Update.
std::shared_ptr<WebSocket::Io> MakeConnection(WebSocket::Uri uri, std::string origin, std::weak_ptr<WebSocket> front) {
    return std::make_shared<Connection>(std::move(uri), std::move(origin), std::move(front));
}

// The base is built first and takes over u, so the stream is chosen from the stored uri and not
// from the moved-from parameter.
Connection::Connection(WebSocket::Uri u, std::string o, std::weak_ptr<WebSocket> f)
    : Io(std::move(u), std::move(o), std::move(f)),
      caFile_(NetSettings::CaInfo),
      resolver_(IoContext()),
      ws_(uri.secure() ? MakeTlsStream(IoContext(), TlsContext()) : MakeTcpStream(IoContext())) {}

Connection::~Connection() = default;

void Connection::Start() {
    resolver_.async_resolve(
        uri.host, std::to_string(uri.port), [self = Self()](beast::error_code ec, tcp::resolver::results_type results) {
            if (self->ended_) return;
            if (ec) return self->Fail(ec);
            self->ws_.next_layer().stream().Connect(
                results, Transport::Done([self](beast::error_code ec) {
                    // Close can end the transfer between any two steps; the handler still runs and
                    // must then do nothing.
                    if (self->ended_) return;
                    if (ec) return self->Fail(ec);
                    const std::uint16_t port = self->ws_.next_layer().stream().LocalPort();
                    self->Update([&](WebSocket::Activity& a) { a.localPort = port; });
                    self->ws_.next_layer().stream().Secure(self->uri.host, self->caFile_,
                                                           Transport::Done([self](beast::error_code ec) {
                                                               if (self->ended_) return;
                                                               if (ec) return self->Fail(ec);
                                                               self->Handshake();
                                                           }));
                }));
        });
}

void Connection::Write(Outgoing out) {
    if (ended_ || closeQueued_) {
        Update([](WebSocket::Activity& a) { --a.writesPending; });
        return;
    }
    outbox_.push_back(std::move(out));
    // If a write is in flight, its completion sends this message in turn.
    if (!writing_) WriteNext();
}

void Connection::Close() {
    if (ended_) return;
    if (!open_) {
        // Nothing to hand over yet: drop the transfer at once.
        resolver_.cancel();
        return End({WebSocket::Event::Kind::Closed, {}, {}, static_cast<std::uint16_t>(websocket::close_code::normal)});
    }
    closeQueued_ = true;
    if (!writing_) StartClose();
}

void Connection::Fail(beast::error_code ec) { End({WebSocket::Event::Kind::Error, ec.message()}); }

void Connection::End(WebSocket::Event event) {
    ended_ = true;
    Post(std::move(event));
    Unregister();
    for (auto& out : outbox_) {
        (void)out;
        // These messages will never be sent, so each leaves the pending count. One already handed
        // to the stream is no longer in the outbox.
        Update([](WebSocket::Activity& a) { --a.writesPending; });
    }
    outbox_.clear();
    ws_.next_layer().stream().CloseSocket();
}

}  // namespace game::websocket_io
