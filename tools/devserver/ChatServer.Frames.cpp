// A chat session's frames in and out, one write at a time.

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>

#include "tools/devserver/ChatServer.Conn.h"

namespace devserver::chat {

void Conn::ReadLoop() {
    ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) return self->Finish(ec == websocket::error::closed ? "client close" : "lost");
        std::string data = beast::buffers_to_string(self->buffer.data());
        self->buffer.consume(self->buffer.size());
        {
            std::lock_guard lock(self->server->mutex);
            ++self->framesRead;
            self->server->OnFrameLocked(self, data);
            self->server->changed.notify_all();
        }
        if (!self->done) self->ReadLoop();
    });
}

void Conn::Enqueue(std::string bytes) {
    if (done) {
        std::lock_guard lock(server->mutex);
        if (writesPending > 0) --writesPending;
        server->changed.notify_all();
        return;
    }
    outbox.push_back(std::move(bytes));
    if (!writing) WriteNext();
}

void Conn::WriteNext() {
    if (outbox.empty() || done) {
        writing = false;
        return;
    }
    writing = true;
    auto out = std::make_shared<std::string>(std::move(outbox.front()));
    outbox.pop_front();
    ws.binary(true);
    ws.async_write(asio::buffer(*out), [self = shared_from_this(), out](beast::error_code ec, std::size_t) {
        {
            std::lock_guard lock(self->server->mutex);
            if (self->writesPending > 0) --self->writesPending;
            if (!ec) ++self->framesWritten;
            self->server->changed.notify_all();
        }
        if (ec) return self->Finish("lost");
        self->WriteNext();
    });
}

}  // namespace devserver::chat
