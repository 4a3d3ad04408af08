// A chat connection's HTTP upgrade: the request, then a refusal or the accept.

#include "tools/devserver/ChatServer.Conn.h"
#include "tools/devserver/WsConn.Handshake.h"

namespace devserver::chat {

void Conn::ReadRequest() { ReadUpgradeRequest(*this); }

void Conn::Answer() {
    if (!UpgradesAt(*this, server->options.path)) return RefuseUpgrade(*this, "chat handshake refused", false);
    ws.binary(true);
    AcceptUpgrade(*this, [](ChatServerImpl&) {});
}

}  // namespace devserver::chat
