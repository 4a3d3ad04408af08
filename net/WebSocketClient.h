#pragma once
// The client of the push channel: one WebSocket from the client to the game server's
// push service, JSON text frames keyed by "msgType". It sends only a login frame, on
// every open, and a heartbeat frame every 15 seconds; everything else flows from the
// server and goes to the push dispatch (PushDispatch.h). The socket base owns the
// connection, the reconnection and the heartbeat loop.
//
// The login frame carries the player's request key, so it travels only over TLS: the
// client connects to a "wss" address, and to a plain "ws" one only in a test pack.
// Engine thread only.

#include <memory>
#include <string>
#include <string_view>

#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "engine/Routine.h"
#include "net/MarrowbyWebSocketBase.h"

namespace google::protobuf {
class Message;
}

namespace game {

class WebSocketClient : public MarrowbyWebSocketBase {
public:
    static constexpr const char* Tag = "WebSocketClient";

    // Takes the push address from the player record (ISessionState::userData) and
    // connects at once; an empty or refused address is logged and no connection is made.
    explicit WebSocketClient(bool isTestPack);

    void Disconnect() { DisconnectSocket(); }
    // The heartbeat frame, built once with the time the routine starts, then the base's
    // heartbeat loop; ends at once when there is no address to connect to.
    engine::Routine Heartbeat();

    // Logs (collected) the push kind and the dump of its decoded payload.
    static void LogPBMessage(std::string_view msgType, const google::protobuf::Message& pbObj);

    // An attack's pet experience: each entry of the array "pet" holds a Base64 `PetItem`
    // under "petItem"; one gain per entry that decodes is queued with the pet (IPetGains),
    // anything else is logged and skipped. Which push kind carries it is the attack's
    // to name; until then nothing calls it.
    static void AttackGainExp(const Json& json);

    static std::string LoginFrame(UserId uid, std::string_view mtkey);
    static std::string HeartbeatFrame(std::int32_t time);

protected:
    std::string_view LogTag() const override { return Tag; }
    void OnSocketOpen(WebSocket& socket) override;
    void OnReceiveMessage(WebSocket& socket, const std::string& message) override;

private:
    bool addressAccepted_ = false;
};

}  // namespace game
