// A chat connection's HTTP upgrade: the request, then a refusal or the accept.

#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "tools/devserver/ChatServer.Conn.h"

namespace devserver::chat {

void Conn::ReadRequest() {
    http::async_read(ws.next_layer(), buffer, request, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) return self->Finish("lost");
        self->Accept();
    });
}

void Conn::Accept() {
    std::string_view target(request.target().data(), request.target().size());
    if (target.substr(0, target.find('?')) != server->options.path || !websocket::is_upgrade(request)) {
        auto res = std::make_shared<http::response<http::string_body>>(http::status::forbidden, request.version());
        res->keep_alive(false);
        res->body() = "chat handshake refused";
        res->prepare_payload();
        http::async_write(ws.next_layer(), *res, [self = shared_from_this(), res](beast::error_code, std::size_t) {
            self->Finish("refused");
        });
        return;
    }
    std::string origin(request[http::field::origin]);
    ws.binary(true);
    ws.async_accept(request, [self = shared_from_this(), origin](beast::error_code ec) {
        if (ec) return self->Finish("lost");
        {
            auto* s = self->server;
            std::lock_guard lock(s->mutex);
            s->AddRecordLocked(*self, s->clock().MonotonicSeconds(), origin);
            self->phase = Phase::Open;
            s->changed.notify_all();
        }
        self->ReadLoop();
    });
}

}  // namespace devserver::chat
