// A chat session's frames in and out, one write at a time.

#include <boost/asio/buffer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>

#include "tools/devserver/ChatServer.Conn.h"

namespace devserver::chat {

// One read is outstanding at a time, and the captured `self` keeps the connection alive until it
// completes. The buffer is emptied before the next read, which would otherwise append to the old
// message.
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

// The buffer only points at the bytes, so `out` is handed over with it to keep them alive during
// the write.
void Conn::WriteNext() {
    std::shared_ptr<std::string> out = TakeNext();
    if (!out) return;
    ws.binary(true);
    WriteMessage(out, asio::buffer(*out));
}

}  // namespace devserver::chat
