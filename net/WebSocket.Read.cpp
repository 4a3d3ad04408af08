// A connection's reading: every frame to the main-thread queue, until the close.

#include <boost/beast/core/buffers_to_string.hpp>

#include "net/WebSocket.Connection.h"

namespace game::websocket_io {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

// Reads one message at a time, copies it into an event for the main-thread queue and then asks for
// the next, so a single read is outstanding at any time. The loop stops when the transfer has
// ended or a read fails. A failure becomes a Closed event if the server closed or a close was
// already requested, and an Error otherwise.
void Connection::Read() {
    ws_.async_read(buffer_, [self = Self()](beast::error_code ec, std::size_t) {
        if (self->ended_) return;
        if (ec) {
            if (ec == websocket::error::closed || self->closeQueued_) {
                auto reason = self->ws_.reason();
                return self->End({WebSocket::Event::Kind::Closed,
                                  std::string(reason.reason.c_str()),
                                  {},
                                  static_cast<std::uint16_t>(reason.code)});
            }
            return self->Fail(ec);
        }
        WebSocket::Event event;
        if (self->ws_.got_text()) {
            event.kind = WebSocket::Event::Kind::Text;
            event.text = beast::buffers_to_string(self->buffer_.data());
        } else {
            event.kind = WebSocket::Event::Kind::Binary;
            auto data = self->buffer_.data();
            auto* begin = static_cast<const std::uint8_t*>(data.data());
            event.bytes.assign(begin, begin + data.size());
        }
        // The read appends to the buffer, so the message just copied must be removed before the
        // next Read.
        self->buffer_.consume(self->buffer_.size());
        self->Post(std::move(event));
        self->Update([](WebSocket::Activity& a) { ++a.framesRead; });
        self->Read();
    });
}

}  // namespace game::websocket_io
