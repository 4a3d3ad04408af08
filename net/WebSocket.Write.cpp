// A connection's writing: queued frames one at a time, then the close frame.

#include <boost/asio/buffer.hpp>

#include "net/WebSocket.Connection.h"

namespace game::websocket_io {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

void Connection::WriteNext() {
    if (outbox_.empty()) {
        writing_ = false;
        if (closeQueued_) StartClose();
        return;
    }
    writing_ = true;
    auto out = std::make_shared<Outgoing>(std::move(outbox_.front()));
    outbox_.pop_front();
    ws_.text(out->text);
    ws_.async_write(boost::asio::buffer(out->data), [self = Self(), out](beast::error_code ec, std::size_t) {
        self->Update([&](WebSocket::Activity& a) {
            --a.writesPending;
            if (!ec) ++a.framesWritten;
        });
        if (self->ended_) return;
        if (ec) return self->Fail(ec);
        self->WriteNext();
    });
}

void Connection::StartClose() {
    Update([](WebSocket::Activity& a) { a.phase = WebSocket::Activity::Phase::Closing; });
    ws_.async_close(websocket::close_code::normal, [self = Self()](beast::error_code) {
        // The read sees the server's close frame first, unless the close failed.
        if (self->ended_) return;
        auto reason = self->ws_.reason();
        self->End({WebSocket::Event::Kind::Closed,
                   std::string(reason.reason.c_str()),
                   {},
                   static_cast<std::uint16_t>(reason.code)});
    });
}

}  // namespace game::websocket_io
