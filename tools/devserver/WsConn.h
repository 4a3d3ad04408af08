#pragma once
// One connection of a WebSocket server (PushServer, ChatServer) from accept to end, as
// far as the two servers do it alike: the queue of outgoing messages written one at a
// time, the counts the settle reads, and the end. `Derived` (the server's connection)
// adds its reading and its own messages; `Server` is its state (WsServerBase). The HTTP
// upgrade is in WsConn.Handshake.h. Only the servers' sources include this.

// Before Asio: its headers use std::exchange without including it.
#include <utility>

#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace devserver {

// The names the WebSocket servers' sources give Asio and Beast.
namespace wsnames {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
}  // namespace wsnames

// `Phase` has at least Handshake, Open and Done; `Out` is one queued message.
template <class Derived, class Server, class Stream, class Out, class Phase>
struct WsConn : std::enable_shared_from_this<Derived> {
    using tcp = boost::asio::ip::tcp;

    WsConn(tcp::socket socket, Server* server) : ws(Stream(std::move(socket))), server(server) {}

    void Start() { self().ReadRequest(); }

    auto* RecordLocked() { return record >= 0 ? &server->records[static_cast<std::size_t>(record)] : nullptr; }

    // Queues an outgoing message; the caller has counted it in writesPending when
    // `Derived::Counted(out)`. A connection already done drops it, and its count.
    void Enqueue(Out out) {
        if (done) {
            std::lock_guard lock(server->mutex);
            if (Derived::Counted(out) && writesPending > 0) --writesPending;
            server->changed.notify_all();
            return;
        }
        outbox.push_back(std::move(out));
        if (!writing) self().WriteNext();
    }

    // Ends the connection once: the socket closes, and under the lock the record ends
    // with `endedBy` (the first reason stays). `Derived::OnFinish()` and
    // `OnFinishLocked()` drop what it holds besides.
    void Finish(const char* endedBy) {
        if (done) return;
        done = true;
        boost::system::error_code ignored;
        self().socket().close(ignored);
        self().OnFinish();
        std::shared_ptr<Derived> keep = this->shared_from_this();
        std::lock_guard lock(server->mutex);
        phase = Phase::Done;
        writesPending = 0;
        self().OnFinishLocked();
        server->EndLocked(keep, RecordLocked(), endedBy);
    }

    // Ends it with a reset in place of a close.
    void Abort() {
        boost::system::error_code ignored;
        self().socket().set_option(boost::asio::socket_base::linger(true, 0), ignored);
        Finish("abort");
    }

    void OnFinish() {}
    void OnFinishLocked() {}

    // Without permessage-deflate, which these servers never accept.
    boost::beast::websocket::stream<Stream, false> ws;
    Server* server;
    boost::beast::flat_buffer buffer;
    boost::beast::http::request<boost::beast::http::string_body> request;
    std::deque<Out> outbox;
    bool writing = false;
    bool done = false;

    // guarded: these belong to the server's mutex, the rest to the I/O thread
    Phase phase = Phase::Handshake;
    std::uint16_t remotePort = 0;
    int record = -1;
    std::size_t framesWritten = 0;
    std::size_t writesPending = 0;

protected:
    Derived& self() { return static_cast<Derived&>(*this); }

    // The next queued message, now being written; null (and no longer writing) when
    // none is queued or the connection is done.
    std::shared_ptr<Out> TakeNext() {
        if (outbox.empty() || done) {
            writing = false;
            return nullptr;
        }
        writing = true;
        auto out = std::make_shared<Out>(std::move(outbox.front()));
        outbox.pop_front();
        return out;
    }

    // Writes one message of `out`'s `bytes` as the stream is set (text or binary); then
    // the next one, or the end when the write failed.
    void WriteMessage(std::shared_ptr<Out> out, boost::asio::const_buffer bytes) {
        ws.async_write(bytes, [me = this->shared_from_this(), out](boost::system::error_code ec, std::size_t) {
            {
                std::lock_guard lock(me->server->mutex);
                if (me->writesPending > 0) --me->writesPending;
                if (!ec) ++me->framesWritten;
                me->server->changed.notify_all();
            }
            if (ec) return me->Finish("lost");
            me->WriteNext();
        });
    }
};

}  // namespace devserver
