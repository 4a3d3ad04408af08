#pragma once
// A WebSocket connection's HTTP upgrade (WsConn.h), as both servers do it: the request
// read, a refusal (HTTP 403), the accept. Only the servers' upgrade sources include it:
// Beast's HTTP templates are large.

#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <string>
#include <string_view>

#include "tools/devserver/WsConn.h"

namespace devserver {

// Reads the upgrade request into `conn.request`, then `conn.Answer()` decides; a failed
// read ends the connection.
template <class Conn>
void ReadUpgradeRequest(Conn& conn) {
    boost::beast::http::async_read(conn.ws.next_layer(), conn.buffer, conn.request,
                                   [self = conn.shared_from_this()](boost::system::error_code ec, std::size_t) {
                                       if (ec) return self->Finish("lost");
                                       self->Answer();
                                   });
}

// Whether the request is a WebSocket upgrade at `path` (its query aside).
template <class Conn>
bool UpgradesAt(const Conn& conn, const std::string& path) {
    std::string_view target(conn.request.target().data(), conn.request.target().size());
    return target.substr(0, target.find('?')) == path && boost::beast::websocket::is_upgrade(conn.request);
}

// Answers HTTP 403 with `body`, then ends the connection ("refused"), shutting the socket
// down first when `shutdownFirst`.
template <class Conn>
void RefuseUpgrade(Conn& conn, const char* body, bool shutdownFirst) {
    namespace http = boost::beast::http;
    auto res = std::make_shared<http::response<http::string_body>>(http::status::forbidden, conn.request.version());
    res->keep_alive(false);
    res->body() = body;
    res->prepare_payload();
    http::async_write(conn.ws.next_layer(), *res,
                      [self = conn.shared_from_this(), res, shutdownFirst](boost::system::error_code, std::size_t) {
                          if (shutdownFirst) {
                              boost::system::error_code ignored;
                              self->socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
                          }
                          self->Finish("refused");
                      });
}

// Accepts the upgrade: once done, under the lock the session's record (with the
// request's "Origin"), the open phase and `onOpenLocked(server)`; then `conn.ReadLoop()`.
template <class Conn, class OnOpenLocked>
void AcceptUpgrade(Conn& conn, OnOpenLocked onOpenLocked) {
    std::string origin(conn.request[boost::beast::http::field::origin]);
    auto opened = [self = conn.shared_from_this(), origin, onOpenLocked](boost::system::error_code ec) {
        if (ec) return self->Finish("lost");
        {
            auto* s = self->server;
            std::lock_guard lock(s->mutex);
            s->AddRecordLocked(*self, s->clock().MonotonicSeconds(), origin);
            self->phase = decltype(self->phase)::Open;
            onOpenLocked(*s);
            s->changed.notify_all();
        }
        self->ReadLoop();
    };
    conn.ws.async_accept(conn.request, std::move(opened));
}

}  // namespace devserver
