#include "tools/devserver/TlsFront.h"

#include <array>
#include <functional>
#include <map>
#include <utility>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <mutex>
#include <vector>

#include "tools/devserver/Server.Impl.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/ServerLoop.h"

namespace devserver {

namespace asio = boost::asio;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

namespace {

// One client connection and its plain twin to the backend.
// A relayed TLS record or reply goes out at once: with Nagle's algorithm a small write
// after an unacknowledged one waits for the peer's delayed acknowledgement (40 ms).
void NoDelay(tcp::socket& socket) {
    error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
}

// On a server's I/O thread a pipe's handlers may run after the front has stopped: none
// starts anything once the pipe is closed.
class Pipe : public std::enable_shared_from_this<Pipe> {
public:
    // `connected` gets the client's port and the backend connection's local port.
    using Connected = std::function<void(std::uint16_t client, std::uint16_t backend)>;

    Pipe(tcp::socket socket, ssl::context& context, asio::io_context& io)
        : client_(std::move(socket), context), backend_(io) {}

    void Start(tcp::endpoint backend, Connected connected) {
        client_.async_handshake(ssl::stream_base::server, [self = shared_from_this(), backend,
                                                           connected = std::move(connected)](error_code ec) {
            if (ec || self->closed_) return self->Close();
            self->backend_.async_connect(backend, [self, connected](error_code ec) {
                if (ec || self->closed_) return self->Close();
                NoDelay(self->backend_);
                error_code ignored;
                const auto client = self->client_.lowest_layer().remote_endpoint(ignored).port();
                const auto local = self->backend_.local_endpoint(ignored).port();
                connected(client, local);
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
            if (ec || self->closed_) return self->Close();
            asio::async_write(self->backend_, asio::buffer(self->up_.data(), n), [self](error_code ec, std::size_t) {
                if (ec || self->closed_) return self->Close();
                self->ClientToBackend();
            });
        });
    }

    void BackendToClient() {
        backend_.async_read_some(asio::buffer(down_), [self = shared_from_this()](error_code ec, std::size_t n) {
            if (ec || self->closed_) return self->Close();
            asio::async_write(self->client_, asio::buffer(self->down_.data(), n), [self](error_code ec, std::size_t) {
                if (ec || self->closed_) return self->Close();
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
    Impl(Server* b, std::uint16_t port, Options o)
        : backend(b),
          backendPort(port),
          options(std::move(o)),
          loop(b ? std::make_unique<ServerLoop>("TLS front", b->impl_->loop)
                 : std::make_unique<ServerLoop>("TLS front")) {}

    void Accept() {
        acceptor.async_accept([this](error_code ec, tcp::socket socket) {
            if (ec) return;  // closed by Stop
            NoDelay(socket);
            auto pipe = std::make_shared<Pipe>(std::move(socket), context, io);
            std::erase_if(pipes, [](auto& p) { return p.expired(); });
            pipes.push_back(pipe);
            const std::uint16_t port = backend ? backend->port() : backendPort;
            pipe->Start(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port),
                        [this](std::uint16_t client, std::uint16_t local) {
                            std::lock_guard lock(mutex);
                            backendPorts[client] = local;
                        });
            Accept();
        });
    }

    Server* backend;  // null: a plain server at backendPort
    std::uint16_t backendPort;
    Options options;
    // A server's front runs on the server's own I/O thread.
    std::unique_ptr<ServerLoop> loop;
    asio::io_context& io = loop->io;
    ssl::context context{ssl::context::tls_server};
    tcp::acceptor& acceptor = loop->acceptor;
    std::vector<std::weak_ptr<Pipe>> pipes;  // I/O thread only
    mutable std::mutex mutex;
    std::map<std::uint16_t, std::uint16_t> backendPorts;  // by client port; guarded by mutex
};

TlsFront::TlsFront(Server& backend, Options options) : impl_(std::make_unique<Impl>(&backend, 0, std::move(options))) {}

TlsFront::TlsFront(std::uint16_t backendPort, Options options)
    : impl_(std::make_unique<Impl>(nullptr, backendPort, std::move(options))) {}

TlsFront::~TlsFront() { Stop(); }

std::uint16_t TlsFront::Start() {
    if (impl_->loop->running()) return impl_->loop->port();
    if (impl_->backend) impl_->backend->Start();
    impl_->context.use_certificate_chain_file(impl_->options.certFile);
    impl_->context.use_private_key_file(impl_->options.keyFile, ssl::context::pem);
    return impl_->loop->Start(impl_->options.host, impl_->options.port, [impl = impl_.get()] { impl->Accept(); });
}

void TlsFront::Stop() {
    impl_->loop->Stop([impl = impl_.get()] {
        for (auto& weak : impl->pipes)
            if (auto p = weak.lock()) p->Close();
    });
}

std::string TlsFront::BaseUrl() const {
    return "https://" + impl_->options.host + ":" + std::to_string(impl_->loop->port());
}

std::optional<std::uint16_t> TlsFront::BackendPortOf(std::uint16_t clientPort) const {
    std::lock_guard lock(impl_->mutex);
    const auto it = impl_->backendPorts.find(clientPort);
    if (it == impl_->backendPorts.end()) return std::nullopt;
    return it->second;
}

}  // namespace devserver
