#pragma once
// HTTPS in front of a devserver: accepts TLS connections on a port of its own and
// passes each one, decrypted, to the server's plain port, so routes, faults, recording
// and the settle behave as for plain HTTP. A connection that either side closes is
// closed on the other. In front of a Server it shares that server's I/O thread, so a
// request is relayed without waking another thread, and goes before the server does;
// in front of a port it has an I/O thread of its own.
//
//   auto cert = TestCertificate::Generate(folder);
//   TlsFront tls(server, {cert.certFile, cert.keyFile});
//   tls.Start();  // client: tls.BaseUrl(), trusting cert.caFile
//
// It fronts any plain TCP server the same way, the push server for "wss" included:
//   TlsFront tls(push.port(), {cert.certFile, cert.keyFile});

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace devserver {

class Server;

class TlsFront {
public:
    struct Options {
        std::string certFile;  // PEM certificate (chain) the front presents
        std::string keyFile;   // its PEM private key
        std::string host = "127.0.0.1";
        std::uint16_t port = 0;  // 0: an ephemeral port
    };

    TlsFront(Server& backend, Options options);
    // Fronts a plain server that listens on 127.0.0.1 at `backendPort` already.
    TlsFront(std::uint16_t backendPort, Options options);
    ~TlsFront();  // Stop
    TlsFront(const TlsFront&) = delete;
    TlsFront& operator=(const TlsFront&) = delete;

    // Starts the backend when needed, binds and starts the I/O thread; returns the port.
    // Throws when the certificate or key cannot be loaded.
    std::uint16_t Start();
    void Stop();
    // "https://host:port".
    std::string BaseUrl() const;
    // The local port of the plain connection that carries the client connection from
    // `clientPort`, as the backend sees it; none until that connection stands. Lets a
    // backend's settle match the client's connections it only sees through the front.
    std::optional<std::uint16_t> BackendPortOf(std::uint16_t clientPort) const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
