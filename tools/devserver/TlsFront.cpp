#include "tools/devserver/TlsFront.h"

#include <array>
#include <utility>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <mutex>
#include <vector>

#include "tools/devserver/ServerLoop.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// One client connection and its plain twin to the backend.
class Pipe : public std::enable_shared_from_this<Pipe> {
public:
    Pipe(tcp::socket socket, ssl::context& context, asio::io_context& io)
        : client_(std::move(socket), context), backend_(io) {}

    void Start(tcp::endpoint backend) {
        client_.async_handshake(ssl::stream_base::server, [self = shared_from_this(), backend](error_code ec) {
            if (ec) return self->Close();
            self->backend_.async_connect(backend, [self](error_code ec) {
                if (ec) return self->Close();
                self->ClientToBackend();
                self->BackendToClient();
            });
        });
    }

    void Close() {
        if (closed_) return;
        closed_ = true;
        error_code ignored;
        backend_.shutdown(tcp::socket::shutdown_both, ignored);
        backend_.close(ignored);
        client_.lowest_layer().shutdown(tcp::socket::shutdown_both, ignored);
        client_.lowest_layer().close(ignored);
    }

private:
    void ClientToBackend() {
        client_.async_read_some(asio::buffer(up_), [self = shared_from_this()](error_code ec, std::size_t n) {
            if (ec) return self->Close();
            asio::async_write(self->backend_, asio::buffer(self->up_.data(), n), [self](error_code ec, std::size_t) {
                if (ec) return self->Close();
                self->ClientToBackend();
            });
        });
    }

    void BackendToClient() {
        backend_.async_read_some(asio::buffer(down_), [self = shared_from_this()](error_code ec, std::size_t n) {
            if (ec) return self->Close();
            asio::async_write(self->client_, asio::buffer(self->down_.data(), n), [self](error_code ec, std::size_t) {
                if (ec) return self->Close();
                self->BackendToClient();
            });
        });
    }

    ssl::stream<tcp::socket> client_;
    tcp::socket backend_;
    std::array<char, 16 * 1024> up_{}, down_{};
    bool closed_ = false;
};

}  // namespace

struct TlsFront::Impl {
    Impl(Server& b, Options o) : backend(b), options(std::move(o)) {}

    void Accept() {
        acceptor.async_accept([this](error_code ec, tcp::socket socket) {
            if (ec) return;  // closed by Stop
            auto pipe = std::make_shared<Pipe>(std::move(socket), context, io);
            std::erase_if(pipes, [](auto& p) { return p.expired(); });
            pipes.push_back(pipe);
            pipe->Start(tcp::endpoint(asio::ip::make_address("127.0.0.1"), backend.port()));
            Accept();
        });
    }

    Server& backend;
    Options options;
    ServerLoop loop{"TLS front"};
    asio::io_context& io = loop.io;
    ssl::context context{ssl::context::tls_server};
    tcp::acceptor& acceptor = loop.acceptor;
    std::vector<std::weak_ptr<Pipe>> pipes;  // I/O thread only
};

TlsFront::TlsFront(Server& backend, Options options) : impl_(std::make_unique<Impl>(backend, std::move(options))) {}

TlsFront::~TlsFront() { Stop(); }

std::uint16_t TlsFront::Start() {
    if (impl_->loop.running()) return impl_->loop.port();
    impl_->backend.Start();
    impl_->context.use_certificate_chain_file(impl_->options.certFile);
    impl_->context.use_private_key_file(impl_->options.keyFile, ssl::context::pem);
    return impl_->loop.Start(impl_->options.host, impl_->options.port, [impl = impl_.get()] { impl->Accept(); });
}

void TlsFront::Stop() {
    impl_->loop.Stop([impl = impl_.get()] {
        for (auto& weak : impl->pipes)
            if (auto p = weak.lock()) p->Close();
    });
}

std::string TlsFront::BaseUrl() const {
    return "https://" + impl_->options.host + ":" + std::to_string(impl_->loop.port());
}

}  // namespace devserver
