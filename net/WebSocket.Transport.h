#pragma once
// The byte stream under the WebSocket protocol, plain TCP or TLS behind one type: Beast's
// WebSocket code is a large template over its stream, and over this one it is compiled
// once (WebSocket.Connection.cpp and its parts) instead of once per stream type. The
// streams' own operations take one handler type (Completion) and are compiled once each,
// in WebSocket.Tcp.cpp and WebSocket.Tls.cpp. I/O thread only.

// Before Asio: its headers use std::exchange without including it.
#include <utility>

#include <array>
#include <boost/asio/buffer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/role.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "net/WebSocket.Completion.h"

namespace boost::asio::ssl {
class context;
}

namespace game::websocket_io {

class Transport {
public:
    // The I/O context's own executor, lighter to compile against than a type-erased one.
    using executor_type = boost::asio::io_context::executor_type;
    using Done = Completion<void(boost::beast::error_code)>;
    using Transferred = Completion<void(boost::beast::error_code, std::size_t)>;
    // Writes take up to this many buffers at once (a frame header and its payload);
    // a partial write is what write_some may do anyway.
    using ConstBuffers = std::array<boost::asio::const_buffer, 8>;

    struct Stream {
        virtual ~Stream() = default;
        virtual executor_type Executor() = 0;
        // The connection's local port, 0 when it has none.
        virtual std::uint16_t LocalPort() = 0;
        virtual void CloseSocket() = 0;
        virtual void Connect(const boost::asio::ip::tcp::resolver::results_type& endpoints, Done done) = 0;
        // TLS: the host name for SNI and verification, and the authority file replacing
        // the system's trust store when not empty. Plain: done at once.
        virtual void Secure(const std::string& host, const std::string& caFile, Done done) = 0;
        virtual void ReadSome(boost::asio::mutable_buffer buffer, Transferred done) = 0;
        virtual void WriteSome(const ConstBuffers& buffers, Transferred done) = 0;
        virtual void Teardown(boost::beast::role_type role, boost::beast::error_code& ec) = 0;
        virtual void AsyncTeardown(boost::beast::role_type role, Done done) = 0;
    };

    explicit Transport(std::unique_ptr<Stream> stream) : stream_(std::move(stream)) {}

    Stream& stream() { return *stream_; }
    executor_type get_executor() noexcept { return stream_->Executor(); }

    template <class MutableBuffers, class Handler>
    void async_read_some(const MutableBuffers& buffers, Handler&& handler) {
        // Reading into the first buffer that has room is a valid read_some.
        boost::asio::mutable_buffer first;
        for (auto it = boost::asio::buffer_sequence_begin(buffers); it != boost::asio::buffer_sequence_end(buffers);
             ++it) {
            first = *it;
            if (first.size() > 0) break;
        }
        stream_->ReadSome(first, Transferred(std::forward<Handler>(handler)));
    }

    template <class ConstBufferSequence, class Handler>
    void async_write_some(const ConstBufferSequence& buffers, Handler&& handler) {
        ConstBuffers some{};
        std::size_t n = 0;
        for (auto it = boost::asio::buffer_sequence_begin(buffers);
             it != boost::asio::buffer_sequence_end(buffers) && n < some.size(); ++it)
            if (boost::asio::const_buffer b = *it; b.size() > 0) some[n++] = b;
        stream_->WriteSome(some, Transferred(std::forward<Handler>(handler)));
    }

    // How Beast's WebSocket code ends and drops the connection.
    friend void teardown(boost::beast::role_type role, Transport& t, boost::beast::error_code& ec) {
        t.stream_->Teardown(role, ec);
    }
    template <class Handler>
    friend void async_teardown(boost::beast::role_type role, Transport& t, Handler&& handler) {
        t.stream_->AsyncTeardown(role, Done(std::forward<Handler>(handler)));
    }
    friend void beast_close_socket(Transport& t) { t.stream_->CloseSocket(); }

private:
    std::unique_ptr<Transport::Stream> stream_;
};

std::unique_ptr<Transport::Stream> MakeTcpStream(boost::asio::io_context& io);
std::unique_ptr<Transport::Stream> MakeTlsStream(boost::asio::io_context& io, boost::asio::ssl::context& tls);

// The I/O thread's context and the TLS client settings every connection shares.
boost::asio::io_context& IoContext();
boost::asio::ssl::context& TlsContext();
// Reads the system's trust store into TlsContext() once, for the first connection that
// verifies against it: a connection given an authority file never does, and the store
// is a few hundred kilobytes of certificates.
void TrustSystemStore();

}  // namespace game::websocket_io
