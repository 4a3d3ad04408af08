#pragma once
// The life cycle the servers here share: a listener on host:port (0: an ephemeral port),
// an I/O thread of its own, and a stop that closes the listener, lets the server end its
// connections on that thread, and joins it. Only the servers' sources include this, so
// Asio stays out of the headers tests include.
//
//   ServerLoop loop{"push server"};
//   std::uint16_t port = loop.Start(host, 0, [&] { Accept(); });   // Accept uses loop.acceptor
//   loop.Stop([&] { for (auto& c : conns) c->Close(); });

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace devserver {

class ServerLoop {
    std::string name_;
    ServerLoop* host_ = nullptr;
    boost::asio::io_context own_;

public:
    // `name` words the error of a start after a stop ("a stopped <name> is not started again").
    explicit ServerLoop(std::string name) : name_(std::move(name)) {}
    // A listener on `host`'s I/O thread, which it shares: a relay to that server then
    // hands its bytes over within one thread instead of waking another. Stopped before
    // `host` goes; a stop after the host's runs on the caller's thread.
    ServerLoop(std::string name, ServerLoop& host) : name_(std::move(name)), host_(&host) {}
    ~ServerLoop() { Stop({}); }
    ServerLoop(const ServerLoop&) = delete;
    ServerLoop& operator=(const ServerLoop&) = delete;

    boost::asio::io_context& io = host_ ? host_->io : own_;
    boost::asio::ip::tcp::acceptor acceptor{io};

    // Opens, binds and listens, calls `accept` (which starts the first async_accept) and
    // runs the I/O thread; returns the bound port. While running it only returns the
    // port. Throws when the address cannot be bound, and after a stop.
    std::uint16_t Start(const std::string& host, std::uint16_t port, const std::function<void()>& accept);
    // On the I/O thread: closes the listener, runs `shutdown` and stops; then joins the
    // thread. A loop on a host's thread leaves that running. False when it was not running.
    bool Stop(const std::function<void()>& shutdown);

    bool running() const { return host_ ? listening_ : thread_.joinable(); }
    std::uint16_t port() const { return port_; }

private:
    // Runs `work` on the host's thread and returns when it is done; here when that thread
    // is this one or does not run.
    void OnHostThread(const std::function<void()>& work);

    std::thread thread_;
    std::uint16_t port_ = 0;
    bool stopped_ = false;
    bool listening_ = false;  // on a host's thread
};

// Without a settler, what a server holds until a time leaves by itself: this polls every
// 2 ms on the I/O thread, so it is right for any clock, real or virtual, until nothing is
// due any more or a settler has taken the release over. I/O thread only.
class DuePoller {
public:
    explicit DuePoller(boost::asio::io_context& io) : timer_(io) {}

    // `settleOnly` (read under `mutex`): a settler releases instead. `releaseLocked()`
    // (under `mutex`) releases what is due and says whether more is held.
    void Arm(std::mutex& mutex, const bool& settleOnly, std::function<bool()> releaseLocked);
    void Cancel() { timer_.cancel(); }

private:
    boost::asio::steady_timer timer_;
    bool armed_ = false;
};

}  // namespace devserver
