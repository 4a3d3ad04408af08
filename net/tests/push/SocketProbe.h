#pragma once
// The client's WebSocket connections as the devserver's WebSocket servers (push, chat)
// hold them against their own ends when they settle: the probe a test gives Settler.

#include <vector>

#include "net/WebSocket.h"
#include "tools/devserver/WsClientConnection.h"

namespace game::test {

inline std::vector<devserver::WsClientConnection> WebSocketConnections() {
    using Phase = devserver::WsClientConnection::Phase;
    std::vector<devserver::WsClientConnection> out;
    for (const WebSocket::Activity& a : WebSocket::Activities()) {
        devserver::WsClientConnection c;
        c.remotePort = a.remotePort;
        c.localPort = a.localPort;
        c.phase = a.phase == WebSocket::Activity::Phase::Connecting ? Phase::Connecting
                  : a.phase == WebSocket::Activity::Phase::Open     ? Phase::Open
                                                                    : Phase::Closing;
        c.writesPending = a.writesPending;
        c.framesWritten = a.framesWritten;
        c.framesRead = a.framesRead;
        out.push_back(c);
    }
    return out;
}

}  // namespace game::test
