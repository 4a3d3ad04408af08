#pragma once
// What the WebSocket front (WebSocket.cpp) and its transfer on the I/O thread share.
// No Asio or Beast here: the front compiles without them, and the protocol code
// (WebSocket.Connection.h) is compiled once for plain and TLS connections alike.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/WebSocket.h"

namespace game {

struct WebSocket::Event {
    enum class Kind { Open, Text, Binary, Error, Closed };
    Kind kind = Kind::Open;
    std::string text{};
    std::vector<std::uint8_t> bytes{};
    std::uint16_t code = 0;
};

struct WebSocket::Io : std::enable_shared_from_this<WebSocket::Io> {
    struct Outgoing {
        bool text;
        std::string data;
    };

    Io(Uri u, std::string o, std::weak_ptr<WebSocket> f)
        : uri(std::move(u)), origin(std::move(o)), front(std::move(f)) {}
    virtual ~Io();

    // Engine thread.
    void Register();
    void CountWrite();

    // I/O thread.
    virtual void Start() = 0;
    virtual void Write(Outgoing out) = 0;
    virtual void Close() = 0;

    void Post(Event event);
    void Unregister();
    // Changes the activity under the registry's lock.
    void Update(const std::function<void(Activity&)>& change);

    const Uri uri;
    const std::string origin;
    const std::weak_ptr<WebSocket> front;
    // Guarded by the registry's mutex.
    Activity activity;
    bool registered = false;
};

namespace websocket_io {

// Makes the function-local statics the I/O thread's last handlers use (the main-thread
// queue, the registry), so they are destroyed after that thread.
void MakeStatics();

// Runs `work` on the I/O thread; nothing once that thread has gone at exit.
void Post(std::function<void()> work);

// Made on the engine thread (Open); the transfer starts with Io::Start on the I/O thread.
std::shared_ptr<WebSocket::Io> MakeConnection(WebSocket::Uri uri, std::string origin, std::weak_ptr<WebSocket> front);

}  // namespace websocket_io

}  // namespace game
