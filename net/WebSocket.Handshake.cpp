// A connection's opening handshake (Beast's client handshake and its HTTP exchange).

#include <boost/beast/http/field.hpp>
#include <chrono>

#include "net/WebSocket.Connection.h"

namespace game::websocket_io {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

void Connection::Handshake() {
    websocket::stream_base::timeout timeouts{};
    // Bounds the opening and the closing handshake; liveness is the owner's business.
    timeouts.handshake_timeout = std::chrono::seconds(30);
    timeouts.idle_timeout = websocket::stream_base::none();
    timeouts.keep_alive_pings = false;
    ws_.set_option(timeouts);
    ws_.set_option(websocket::stream_base::decorator([origin = origin](websocket::request_type& req) {
        if (!origin.empty()) req.set(beast::http::field::origin, origin);
    }));
    const bool defaultPort = uri.port == (uri.secure() ? 443 : 80);
    std::string host = defaultPort ? uri.host : uri.host + ":" + std::to_string(uri.port);
    ws_.async_handshake(host, uri.target, [self = Self()](beast::error_code ec) {
        if (self->ended_) return;
        if (ec) return self->Fail(ec);
        self->open_ = true;
        self->Post({WebSocket::Event::Kind::Open});
        self->Update([](WebSocket::Activity& a) { a.phase = WebSocket::Activity::Phase::Open; });
        self->Read();
    });
}

}  // namespace game::websocket_io
