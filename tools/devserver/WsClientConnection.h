#pragma once
// One client WebSocket connection as the client sees it: what the devserver's WebSocket
// servers (push, chat) hold against their own ends to settle.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace devserver {

struct WsClientConnection {
    enum class Phase { Connecting, Open, Closing };
    // The port it connects to: connections to other servers are not this one's.
    std::uint16_t remotePort = 0;
    std::uint16_t localPort = 0;  // 0 until the TCP connection stands
    Phase phase = Phase::Connecting;
    std::size_t writesPending = 0;
    std::size_t framesWritten = 0;
    std::size_t framesRead = 0;
};

using WsClientProbe = std::function<std::vector<WsClientConnection>()>;

}  // namespace devserver
