#pragma once
// One connection's transfer over Beast's WebSocket stream, on the I/O thread. Beast's
// operations are large templates, so each one's use sits in a file of its own:
// WebSocket.Connection.cpp (connect, TLS, close and end), WebSocket.Handshake.cpp,
// WebSocket.Read.cpp and WebSocket.Write.cpp. Only those include this header.

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>

#include "net/WebSocket.Io.h"
#include "net/WebSocket.Transport.h"

namespace game::websocket_io {

class Connection final : public WebSocket::Io {
public:
    // Made on the engine thread (Open), so the trusted authorities are read there.
    Connection(WebSocket::Uri u, std::string o, std::weak_ptr<WebSocket> f);
    ~Connection() override;

    void Start() override;
    void Write(Outgoing out) override;
    void Close() override;

private:
    std::shared_ptr<Connection> Self() { return std::static_pointer_cast<Connection>(shared_from_this()); }

    void Handshake();
    void Read();
    void WriteNext();
    void StartClose();
    void Fail(boost::beast::error_code ec);
    // The one event that ends the transfer; then the socket goes.
    void End(WebSocket::Event event);

    const std::string caFile_;
    boost::asio::ip::tcp::resolver resolver_;
    // Without permessage-deflate, which this client never offers.
    boost::beast::websocket::stream<Transport, false> ws_;
    boost::beast::flat_buffer buffer_;
    std::deque<Outgoing> outbox_;
    bool writing_ = false;
    bool open_ = false;
    bool closeQueued_ = false;
    bool ended_ = false;
};

}  // namespace game::websocket_io
