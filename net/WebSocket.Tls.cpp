// The TLS stream under a "wss" connection: the peer and its host name are verified
// against the system's trust store, or against a configured authority file as the HTTP
// requests do.

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <utility>

#include <boost/asio/basic_stream_socket.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "net/WebSocket.Transport.h"

namespace game::websocket_io {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

beast::error_code LastTlsError() {
    return beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category());
}

class TlsStream final : public Transport::Stream {
public:
    TlsStream(asio::io_context& io, ssl::context& tls) : stream_(io.get_executor(), tls) {}

    Transport::executor_type Executor() override { return stream_.get_executor(); }
    std::uint16_t LocalPort() override {
        beast::error_code ec;
        const std::uint16_t port = stream_.lowest_layer().local_endpoint(ec).port();
        return ec ? 0 : port;
    }
    void CloseSocket() override {
        beast::error_code ignored;
        stream_.lowest_layer().close(ignored);
    }

    void Connect(const tcp::resolver::results_type& endpoints, Transport::Done done) override {
        asio::async_connect(stream_.next_layer(), endpoints,
                            [this, done = std::move(done)](beast::error_code ec, const tcp::endpoint&) mutable {
                                // A frame goes out at once, not after the server's delayed acknowledgement.
                                if (!ec) stream_.next_layer().set_option(tcp::no_delay(true), ec);
                                done(ec);
                            });
    }

    void Secure(const std::string& host, const std::string& caFile, Transport::Done done) override {
        if (!SSL_set_tlsext_host_name(stream_.native_handle(), host.c_str())) return done(LastTlsError());
        stream_.set_verify_callback(ssl::host_name_verification(host));
        if (caFile.empty()) {
            try {
                TrustSystemStore();
            } catch (const boost::system::system_error& e) {
                return done(e.code());
            }
        } else {
            X509_STORE* store = X509_STORE_new();
            const bool loaded = store && X509_STORE_load_file(store, caFile.c_str()) == 1 &&
                                SSL_set1_verify_cert_store(stream_.native_handle(), store) == 1;
            X509_STORE_free(store);  // the connection holds its own reference
            if (!loaded) return done(LastTlsError());
        }
        stream_.async_handshake(ssl::stream_base::client, std::move(done));
    }

    void ReadSome(asio::mutable_buffer buffer, Transport::Transferred done) override {
        stream_.async_read_some(buffer, std::move(done));
    }

    // TLS writes one buffer at a time: a frame's header and payload go in one record
    // when they fit (16 KB), as Beast's own TLS stream does.
    void WriteSome(const Transport::ConstBuffers& buffers, Transport::Transferred done) override {
        std::size_t size = buffers[0].size();
        std::size_t count = 1;
        while (count < buffers.size() && buffers[count].size() > 0 && size + buffers[count].size() <= kFlatLimit)
            size += buffers[count++].size();
        if (count == 1) return stream_.async_write_some(buffers[0], std::move(done));
        flat_.resize(size);
        asio::buffer_copy(asio::buffer(flat_), buffers);
        stream_.async_write_some(asio::buffer(flat_), std::move(done));
    }

    void Teardown(beast::role_type role, beast::error_code& ec) override { beast::teardown(role, stream_, ec); }
    void AsyncTeardown(beast::role_type role, Transport::Done done) override {
        beast::async_teardown(role, stream_, std::move(done));
    }

private:
    static constexpr std::size_t kFlatLimit = 16 * 1024;

    ssl::stream<asio::basic_stream_socket<tcp, Transport::executor_type>> stream_;
    std::string flat_;  // one write at a time: the WebSocket layer waits for each
};

}  // namespace

std::unique_ptr<Transport::Stream> MakeTlsStream(asio::io_context& io, ssl::context& tls) {
    return std::make_unique<TlsStream>(io, tls);
}

}  // namespace game::websocket_io
