// The plain TCP stream under a "ws" connection.

#include <utility>

#include <boost/asio/basic_stream_socket.hpp>
#include <boost/asio/connect.hpp>
#include <boost/beast/websocket/teardown.hpp>

#include "net/WebSocket.Transport.h"

namespace game::websocket_io {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

class TcpStream final : public Transport::Stream {
public:
    // The socket takes the context's own executor type instead of Asio's type-erased default, so
    // its completions run on whichever thread runs this context.
    explicit TcpStream(asio::io_context& io) : socket_(io.get_executor()) {}

    Transport::executor_type Executor() override { return socket_.get_executor(); }
    std::uint16_t LocalPort() override {
        beast::error_code ec;
        // The error_code overload is used because a socket that is not open would otherwise throw
        // here.
        const std::uint16_t port = socket_.local_endpoint(ec).port();
        return ec ? 0 : port;
    }
    void CloseSocket() override {
        beast::error_code ignored;
        // Operations still pending on the socket complete with operation_aborted, so their
        // handlers run after this call.
        socket_.close(ignored);
    }

    void Connect(const tcp::resolver::results_type& endpoints, Transport::Done done) override {
        // The endpoints are tried in order until one connects. The handler holds a bare this, so
        // the stream must outlive the attempt.
        asio::async_connect(socket_, endpoints,
                            [this, done = std::move(done)](beast::error_code ec, const tcp::endpoint&) mutable {
                                // A frame goes out at once, not after the server's delayed acknowledgement.
                                if (!ec) socket_.set_option(tcp::no_delay(true), ec);
                                done(ec);
                            });
    }
    // The handler runs inside this call, before Secure returns.
    void Secure(const std::string&, const std::string&, Transport::Done done) override { done({}); }
    void ReadSome(asio::mutable_buffer buffer, Transport::Transferred done) override {
        socket_.async_read_some(buffer, std::move(done));
    }
    void WriteSome(const Transport::ConstBuffers& buffers, Transport::Transferred done) override {
        // Unused entries of the array are empty and add no bytes. The memory behind the others
        // must stay valid until done runs.
        socket_.async_write_some(buffers, std::move(done));
    }
    void Teardown(beast::role_type role, beast::error_code& ec) override {
        using beast::websocket::teardown;
        teardown(role, socket_, ec);
    }
    void AsyncTeardown(beast::role_type role, Transport::Done done) override {
        using beast::websocket::async_teardown;
        async_teardown(role, socket_, std::move(done));
    }

private:
    asio::basic_stream_socket<tcp, Transport::executor_type> socket_;
};

}  // namespace

std::unique_ptr<Transport::Stream> MakeTcpStream(asio::io_context& io) { return std::make_unique<TcpStream>(io); }

}  // namespace game::websocket_io
