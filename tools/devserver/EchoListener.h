#pragma once
// A loopback TCP peer for the network detection probes: it accepts every connection and
// writes back each byte it reads until the peer closes. One I/O thread of its own; every
// public call is thread-safe.
//
//   devserver::EchoListener echo;
//   std::uint16_t port = echo.Start();   // ephemeral
//   ... probe "127.0.0.1:<port>" ...
//   echo.Connections(), echo.Received()

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace devserver {

class EchoListener {
public:
    struct Options {
        std::string host = "127.0.0.1";
        std::uint16_t port = 0;  // 0: an ephemeral port
    };

    explicit EchoListener(Options options);
    EchoListener();
    ~EchoListener();  // Stop
    EchoListener(const EchoListener&) = delete;
    EchoListener& operator=(const EchoListener&) = delete;

    // Binds and starts the I/O thread; returns the bound port. Throws when the address
    // cannot be bound.
    std::uint16_t Start();
    // Closes the listener and every connection and ends the I/O thread.
    void Stop();
    std::uint16_t port() const;
    // "host:port", what a detection task names as its destination.
    std::string Endpoint() const;

    // Connections accepted so far.
    std::size_t Connections() const;
    // Every byte read so far, over all connections, in arrival order per connection.
    std::string Received() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
