#pragma once
// One WebSocket connection, as the platform's WebSocket client offers it: made for an
// address and an origin, opened once, closed, sending text and binary frames, and
// raising five events (open, text frame, binary frame, error, closed).
//
// The transfer runs on one I/O thread shared by every connection (WebSocket.IoThread.cpp,
// the protocol in WebSocket.Connection.h).
// Events reach the engine thread through the main-thread queue, one at a time and in
// the order they happened, each tied to the object that raised it: once the object is
// gone its late events are dropped. The open state seen from the engine thread changes
// only there (when an event is delivered, or by Close), so it never moves under a
// handler's feet.
//
// Failures: a handshake or transfer failure, or a connection lost without a close
// frame, raises the error event and leaves the object not open; a close frame from the
// server, or the end of a Close, raises the closed event. An object raises at most one
// of the two. TLS ("wss") verifies the peer and its host name against the system's
// trust store.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class WebSocket : public std::enable_shared_from_this<WebSocket> {
public:
    // The parts of an absolute "ws" or "wss" address.
    struct Uri {
        std::string scheme;  // "ws" or "wss", lower case
        std::string host;
        std::uint16_t port = 0;  // the address's own, else 80 for "ws" and 443 for "wss"
        std::string target;      // path and query, "/" when the address has none
        bool secure() const { return scheme == "wss"; }
    };
    // Throws std::invalid_argument for anything but an absolute ws or wss address with a
    // host.
    static Uri ParseUri(std::string_view url);

    enum class State { Initial, Connecting, Open, Closing, Closed };

    // Throws as ParseUri. `origin`, when not empty, is sent as the handshake's "Origin".
    static std::shared_ptr<WebSocket> Create(std::string_view url, std::string origin);
    ~WebSocket();  // closes a connection still standing
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    const Uri& uri() const { return uri_; }
    const std::string& origin() const { return origin_; }
    State state() const { return state_; }
    bool IsOpen() const { return state_ == State::Open; }

    // Starts the handshake; only the first call does anything.
    void Open();
    // A connection still opening is dropped at once; an open one sends its queued frames,
    // then the close frame, and raises the closed event when the server has answered.
    void Close();
    // Queued for sending while open; dropped without an error otherwise.
    void Send(std::string text);
    void Send(std::vector<std::uint8_t> bytes);

    // Engine thread. An exception a handler throws reaches the main-thread queue, which
    // logs it and goes on with the next event.
    std::function<void(WebSocket&)> OnOpen;
    std::function<void(WebSocket&, const std::string&)> OnMessage;
    std::function<void(WebSocket&, const std::vector<std::uint8_t>&)> OnBinary;
    std::function<void(WebSocket&, const std::string& error)> OnError;
    std::function<void(WebSocket&, std::uint16_t code, const std::string& message)> OnClosed;

    // What a loopback test server's settle needs to know of every connection whose
    // transfer has not ended: its local port, what it is doing, and its frame counts.
    struct Activity {
        enum class Phase { Connecting, Open, Closing };
        std::uint16_t remotePort = 0;  // the address's port
        std::uint16_t localPort = 0;   // 0 until the TCP connection stands
        Phase phase = Phase::Connecting;
        std::size_t writesPending = 0;
        std::size_t framesWritten = 0;
        // Frames received and already handed to the main-thread queue.
        std::size_t framesRead = 0;
    };
    static std::vector<Activity> Activities();

    struct Io;  // the transfer, on the I/O thread
    struct Event;

private:
    WebSocket(Uri uri, std::string origin);
    void Deliver(Event& event);

    Uri uri_;
    std::string origin_;
    State state_ = State::Initial;
    std::shared_ptr<Io> io_;
};

}  // namespace game
