// A chat connection's upgrade, frames in and frames out, one write at a time.

#include <algorithm>
#include <boost/asio/buffer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "tools/devserver/ChatServer.Conn.h"

namespace devserver::chat {

// The captured `self` keeps the connection alive while the read is pending.
void Conn::ReadRequest() {
    http::async_read(ws.next_layer(), buffer, request, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) return self->Finish("lost");
        self->Accept();
    });
}

// Refuses with 403 or upgrades and starts reading. The query is left out of the path test, so
// "/chat?x=1" matches a path of "/chat".
void Conn::Accept() {
    std::string_view target(request.target().data(), request.target().size());
    if (target.substr(0, target.find('?')) != server->options.path || !websocket::is_upgrade(request)) {
        auto res = std::make_shared<http::response<http::string_body>>(http::status::forbidden, request.version());
        res->keep_alive(false);
        res->body() = "chat handshake refused";
        res->prepare_payload();
        // The handler holds `res` because the write only refers to it; the connection ends once
        // the refusal has gone out.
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
            ChatServer::Session rec;
            // Ids start at 1 and record indexes at 0: the first session has id 1 and index 0. The
            // index stays right when the list grows.
            rec.id = static_cast<int>(s->records.size()) + 1;
            rec.connectedAt = s->clock().MonotonicSeconds();
            rec.origin = origin;
            s->records.push_back(std::move(rec));
            self->record = static_cast<int>(s->records.size()) - 1;
            // Set under the same lock as the record, so whoever sees the Open phase under the lock
            // finds a session behind it.
            self->phase = Phase::Open;
            s->changed.notify_all();
        }
        self->ReadLoop();
    });
}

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

// Starts a write only if none is running; otherwise the running write's completion picks the
// message up.
void Conn::Enqueue(std::string bytes) {
    if (done) {
        std::lock_guard lock(server->mutex);
        // PostLocked counted this message, so the count is given back. Finish may have zeroed it
        // already, hence the test.
        if (writesPending > 0) --writesPending;
        server->changed.notify_all();
        return;
    }
    outbox.push_back(std::move(bytes));
    if (!writing) WriteNext();
}

// Beast allows one write at a time on a stream, so `writing` stays set from the first message
// until the outbox is empty.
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
            // A failed write is no longer pending either, but only a successful one counts as
            // written.
            if (self->writesPending > 0) --self->writesPending;
            if (!ec) ++self->framesWritten;
            self->server->changed.notify_all();
        }
        if (ec) return self->Finish("lost");
        self->WriteNext();
    });
}

// The first call decides the reason and later ones do nothing. It takes the server's lock itself,
// so callers must not hold it. The session record stays in the server's list after the connection
// leaves.
void Conn::Finish(const char* endedBy) {
    if (done) return;
    done = true;
    beast::error_code ignored;
    ws.next_layer().close(ignored);
    // Erasing from `conns` may drop the last other reference. Declared before the lock, `keep` is
    // released after it, so the connection is not destroyed while the lock is held.
    std::shared_ptr<Conn> keep = shared_from_this();
    std::lock_guard lock(server->mutex);
    if (auto* rec = RecordLocked()) {
        rec->open = false;
        if (rec->endedBy.empty()) rec->endedBy = endedBy;
    }
    phase = Phase::Done;
    writesPending = 0;
    std::erase(server->conns, keep);
    server->changed.notify_all();
}

void Conn::Abort() {
    beast::error_code ignored;
    // Zero linger makes the close reset the TCP connection instead of ending it in order, so it
    // has to be set before Finish closes the socket.
    ws.next_layer().set_option(asio::socket_base::linger(true, 0), ignored);
    Finish("abort");
}

}  // namespace devserver::chat
