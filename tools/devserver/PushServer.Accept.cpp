// A push connection's HTTP upgrade: the request, then a refusal, a stall or the accept.

#include <algorithm>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "tools/devserver/PushServer.Conn.h"

namespace devserver::push {

void Conn::ReadRequest() {
    http::async_read(stream(), buffer, request, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) return self->Finish("lost");
        self->Answer();
    });
}

void Conn::Answer() {
    Phase next = Phase::Open;
    {
        std::lock_guard lock(server->mutex);
        if (server->refuseNext > 0) {
            --server->refuseNext;
            next = Phase::Refusing;
        } else if (server->stallNext > 0) {
            --server->stallNext;
            next = Phase::Stalled;
        }
        std::string_view target(request.target().data(), request.target().size());
        if (next == Phase::Open &&
            (target.substr(0, target.find('?')) != server->options.path || !websocket::is_upgrade(request)))
            next = Phase::Refusing;
        phase = next == Phase::Open ? Phase::Handshake : next;
        server->changed.notify_all();
    }
    if (next == Phase::Stalled) return WatchUntilGone();
    if (next == Phase::Refusing) {
        auto res = std::make_shared<http::response<http::string_body>>(http::status::forbidden, request.version());
        res->keep_alive(false);
        res->body() = "push handshake refused";
        res->prepare_payload();
        http::async_write(stream(), *res, [self = shared_from_this(), res](beast::error_code, std::size_t) {
            beast::error_code ignored;
            self->stream().socket().shutdown(tcp::socket::shutdown_both, ignored);
            self->Finish("refused");
        });
        return;
    }
    std::string origin(request[http::field::origin]);
    ws.async_accept(request, [self = shared_from_this(), origin](beast::error_code ec) {
        if (ec) return self->Finish("lost");
        {
            auto* s = self->server;
            std::lock_guard lock(s->mutex);
            s->AddRecordLocked(*self, s->clock().MonotonicSeconds(), origin);
            self->phase = Phase::Open;
            std::size_t open = std::count_if(s->conns.begin(), s->conns.end(), [](auto& c) {
                return c->phase == Phase::Open || c->phase == Phase::Closing;
            });
            s->maxOpen = std::max(s->maxOpen, open);
            s->changed.notify_all();
        }
        self->ReadLoop();
    });
}

// A stalled handshake is never answered; the connection ends when the client gives up.
void Conn::WatchUntilGone() {
    stream().socket().async_read_some(asio::buffer(scratch),
                                      [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                          if (ec) return self->Finish("lost");
                                          self->WatchUntilGone();
                                      });
}

}  // namespace devserver::push
