// A push session's frames and closes out, one at a time.

#include "tools/devserver/PushServer.Conn.h"

namespace devserver::push {

void Conn::Enqueue(Outgoing out) {
    if (done) {
        std::lock_guard lock(server->mutex);
        if (out.kind != Outgoing::Kind::Close && writesPending > 0) --writesPending;
        server->changed.notify_all();
        return;
    }
    outbox.push_back(std::move(out));
    if (!writing) WriteNext();
}

void Conn::WriteNext() {
    if (outbox.empty() || done) {
        writing = false;
        return;
    }
    writing = true;
    auto out = std::make_shared<Outgoing>(std::move(outbox.front()));
    outbox.pop_front();
    if (out->kind == Outgoing::Kind::Close) {
        websocket::close_reason reason(out->data == "login refused" ? websocket::close_code::policy_error
                                                                    : websocket::close_code::normal);
        reason.reason = out->data;
        // The read loop sees the close handshake end and finishes the connection.
        ws.async_close(reason, [self = shared_from_this()](beast::error_code ec) {
            if (ec) self->Finish("server close");
        });
        return;
    }
    ws.text(out->kind == Outgoing::Kind::Text);
    ws.async_write(asio::buffer(out->data), [self = shared_from_this(), out](beast::error_code ec, std::size_t) {
        {
            std::lock_guard lock(self->server->mutex);
            --self->writesPending;
            if (!ec) ++self->framesWritten;
            self->server->changed.notify_all();
        }
        if (ec) return self->Finish("lost");
        self->WriteNext();
    });
}

}  // namespace devserver::push
