/*
 * Runs a TCP echo peer on a ServerLoop and remembers what it received. Accept re-arms itself after
 * each connection, and each connection then alternates between one read and one full write until
 * an error or the peer's close makes Forget drop it. The counter and the received text are read
 * from other threads and so are guarded by the mutex; the socket list is not, and belongs to the
 * I/O thread.
 */
#include "tools/devserver/EchoListener.h"

#include <array>
#include <boost/asio/write.hpp>
#include <mutex>
#include <vector>

#include "tools/devserver/ServerLoop.h"

namespace devserver {

namespace asio = boost::asio;
using asio::ip::tcp;

struct EchoListener::Impl {
    Options options;
    ServerLoop loop{"echo listener"};
    mutable std::mutex mutex;
    std::size_t connections = 0;
    std::string received;
    // Open connections, owned by the I/O thread.
    std::vector<std::shared_ptr<tcp::socket>> sockets;

    void Accept() {
        loop.acceptor.async_accept([this](boost::system::error_code ec, tcp::socket socket) {
            if (ec) return;  // closed by Stop
            auto peer = std::make_shared<tcp::socket>(std::move(socket));
            sockets.push_back(peer);
            {
                std::lock_guard lock(mutex);
                ++connections;
            }
            // The handlers capture the buffer and the socket by shared pointer, which keeps both
            // alive while an operation is pending.
            Read(peer, std::make_shared<std::array<char, 4096>>());
            Accept();
        });
    }

    void Read(const std::shared_ptr<tcp::socket>& peer, const std::shared_ptr<std::array<char, 4096>>& buffer) {
        peer->async_read_some(asio::buffer(*buffer), [this, peer, buffer](boost::system::error_code ec, std::size_t n) {
            if (ec) {
                Forget(peer);
                return;
            }
            {
                std::lock_guard lock(mutex);
                // Recorded before the echo is written, so a peer that has its bytes back will find
                // them in Received.
                received.append(buffer->data(), n);
            }
            // Writes exactly the n bytes just read. The next read starts once this write has
            // finished, so one buffer per connection is enough and the echo keeps its order.
            asio::async_write(*peer, asio::buffer(buffer->data(), n),
                              [this, peer, buffer](boost::system::error_code written, std::size_t) {
                                  if (written) {
                                      Forget(peer);
                                      return;
                                  }
                                  Read(peer, buffer);
                              });
        });
    }

    // Also reached for a socket that Stop has closed and removed; the second close reports into an
    // ignored code and the erase then finds nothing.
    void Forget(const std::shared_ptr<tcp::socket>& peer) {
        boost::system::error_code ignored;
        peer->close(ignored);
        std::erase(sockets, peer);
    }
};

EchoListener::EchoListener(Options options) : impl_(std::make_unique<Impl>()) { impl_->options = std::move(options); }
EchoListener::EchoListener() : EchoListener(Options{}) {}
// The handlers hold a plain pointer to Impl, so the loop has to be stopped before Impl is
// destroyed.
EchoListener::~EchoListener() { Stop(); }

std::uint16_t EchoListener::Start() {
    return impl_->loop.Start(impl_->options.host, impl_->options.port, [this] { impl_->Accept(); });
}

void EchoListener::Stop() {
    impl_->loop.Stop([this] {
        for (auto& peer : impl_->sockets) {
            boost::system::error_code ignored;
            // Closing cancels pending operations, but their handlers run later and not inside
            // close, so Forget cannot change the list during this loop.
            peer->close(ignored);
        }
        impl_->sockets.clear();
    });
}

std::uint16_t EchoListener::port() const { return impl_->loop.port(); }

std::string EchoListener::Endpoint() const {
    const std::string& host = impl_->options.host;
    // A host containing ":" is an IPv6 address and needs brackets to keep the port apart: "::1"
    // with port 80 gives "[::1]:80".
    return (host.find(':') == std::string::npos ? host : "[" + host + "]") + ":" + std::to_string(port());
}

std::size_t EchoListener::Connections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->connections;
}

std::string EchoListener::Received() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

}  // namespace devserver
