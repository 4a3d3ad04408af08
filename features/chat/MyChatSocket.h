#pragma once
// The chat channel: its own WebSocket to the chat server, binary frames of the chat
// schema (ChatFrame.h). It logs in with the key the game server handed out, keeps the
// connection alive with a heartbeat every 15 s that carries the manager's
// acknowledgements, replaces a lost connection 1 s after the heartbeat finds it gone,
// enters and leaves rooms and sends messages; replies and deliveries go to the
// manager's hooks. The login key travels in the first frame, so the address must be
// wss:// except in a test pack. Engine thread only.
//
//   auto socket = std::make_unique<MyChatSocket>(addr, sign, isTestPack, uid);  // connects
//   socket->onLogin = ...;                       // and the other hooks
//   host.StartRoutine(socket->Heartbeat());

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/UserId.h"
#include "engine/Routine.h"
#include "net/MarrowbyWebSocketBase.h"

namespace pb {
class ChatMsg;
}

namespace game {

class MyChatSocket : public MarrowbyWebSocketBase {
public:
    static constexpr const char* Tag = "MyChantSocket";
    static constexpr float JoinRoomResendSeconds = 15;

    // Keeps the address and key and connects at once as the player `uid` (every frame's
    // head names it); an address refused (not wss:// outside a test pack, or not a
    // WebSocket address) is logged and never connected.
    MyChatSocket(std::string url, std::string secretKey, bool isTestPack, UserId uid);
    ~MyChatSocket() override;

    // The manager's hooks; an unset one drops what would go to it.
    std::function<void()> onDisconnected;
    std::function<void(bool success)> onLogin;
    std::function<void(const pb::ChatMsg& message)> onMessage;
    std::function<void(const std::string& roomId)> onRoomEntered;
    std::function<void(const std::string& roomId)> onRoomLeft;
    // What the socket asks of the manager: whether the room of an id is entered (false
    // for an id of no room), and the heartbeat's body (an encoded HeartbeatReq).
    std::function<bool(const std::string& roomId)> isRoomEntered;
    std::function<std::string()> heartbeatBody;

    bool addressAccepted() const { return addressAccepted_; }

    // Closes the connection, then calls the disconnected hook.
    void Disconnect();
    // Waits `delay` seconds when above 0, then sends the login.
    engine::Routine Login(float delay);
    // The heartbeat loop: every 15 s a heartbeat while open; otherwise the connection is
    // dropped and a new one opened 1 s later. Ends when this socket goes.
    engine::Routine Heartbeat();
    // Sends the enter request and, 15 s later, once more if the room is still not entered.
    void JoinRoom(const std::string& roomId, std::int32_t type);
    void SendJoinRoom(const std::string& roomId, std::int32_t type);
    void LeaveRoom(const std::string& roomId);
    void SendMsg(const pb::ChatMsg& msg);
    void SendSocketMsg(std::vector<std::uint8_t> bytes);
    // One frame of the player's uid, `cmd` and the encoded body.
    std::vector<std::uint8_t> Encode(std::int32_t cmd, std::string_view body) const;
    // A received frame: a malformed one is logged and dropped, the connection stays.
    void HandleFrame(std::span<const std::uint8_t> data);

protected:
    std::string_view LogTag() const override { return Tag; }
    float WaitConnectGapTime() const override { return 1; }
    void OnSocketOpen(WebSocket& socket) override;
    void OnBinary(WebSocket& socket, const std::vector<std::uint8_t>& data) override;

private:
    engine::Routine JoinRoomTimer(std::string roomId, std::int32_t type);
    void SendLogin();

    std::string secretKey_;
    std::string uid_;
    bool addressAccepted_ = false;
    // Routines of this socket check it after each wait.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game
