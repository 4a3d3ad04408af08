/*
 * Turns chat actions into protobuf requests framed by ChatFrame, and turns received frames back
 * into calls of the manager's hooks. Apart from the heartbeat, which StartHeartbeat of the base
 * sends, requests go out through SendSocketMsg, which drops them unless the constructor accepted
 * the address. Received data runs from OnBinary to HandleFrame, which picks the message type by
 * command number. The login follows from OnSocketOpen, on a new connection and again when the
 * server sends its reconnect command. Hooks are tested at the moment of use, so one set late
 * misses the replies that came before it.
 */
#include "features/chat/MyChatSocket.h"

#include <stdexcept>

#include <google/protobuf/descriptor.h>

#include "chat.pb.h"
#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/ReplyFields.h"
#include "core/Yielders.h"
#include "features/chat/ChatFrame.h"
#include "net/PivotraNetworkReporter.h"
#include "sdk/core/KTTimeUtils.h"

namespace game {

MyChatSocket::MyChatSocket(std::string url, std::string secretKey, bool isTestPack, UserId uid)
    : secretKey_(std::move(secretKey)), uid_(std::to_string(uid)) {
    try {
        if (!WebSocket::ParseUri(url).secure() && !isTestPack) {
            LogError("chat url refused: the chat login needs wss:// outside a test pack: " + url);
            return;
        }
    } catch (const std::invalid_argument& e) {
        // ParseUri throws for text that is no WebSocket address. This path ends like the refusal
        // above: _url stays unset and addressAccepted_ false, so the object exists but sends
        // nothing.
        LogError(std::string("chat url refused: ") + e.what());
        return;
    }
    // Address and flag are set before ConnectSocket, because a login sent while addressAccepted_
    // is still false would be dropped by SendSocketMsg.
    _url = std::move(url);
    addressAccepted_ = true;
    ConnectSocket();
}

MyChatSocket::~MyChatSocket() = default;

void MyChatSocket::Disconnect() {
    DisconnectSocket();
    // The hook runs on this explicit call whether or not a connection was ever made, as
    // addressAccepted_ is not consulted here.
    if (onDisconnected) onDisconnected();
}

std::vector<std::uint8_t> MyChatSocket::Encode(std::int32_t cmd, std::string_view body) const {
    return ChatFrame::Encode(uid_, cmd, body);
}

void MyChatSocket::SendSocketMsg(std::vector<std::uint8_t> bytes) {
    // One check here covers the login, room and message requests, so their senders need not test
    // the address themselves.
    if (!addressAccepted_) return;
    MarrowbyWebSocketBase::SendSocketMsg(SocketMsgInfo(std::move(bytes)), false);
}

void MyChatSocket::SendLogin() {
    pb::LoginReq req;
    req.set_uid(uid_);
    req.set_key(secretKey_);
    SendSocketMsg(Encode(pb::LOGIC_CMD_LOGIN_REQ, req.SerializeAsString()));
    // Only the command number is logged, since the body holds the login key.
    KTDebug::LogInfoFormat(Tag, true, "send: {0}", static_cast<int>(pb::LOGIC_CMD_LOGIN_REQ));
}

engine::Routine MyChatSocket::Login(float delay) {
    const std::weak_ptr<char> alive = alive_;
    if (delay > 0) co_await Yielders::GetWaitForSeconds(delay);
    // A routine host may start it a frame late, after the socket has gone.
    if (alive.expired()) co_return;
    SendLogin();
}

engine::Routine MyChatSocket::Heartbeat() {
    // A refused address still yields a routine, one that ends at once, so the caller can start the
    // result without a test. The lambda captures nothing: a capture would die with the temporary
    // while the coroutine could still be using it.
    if (!addressAccepted_) return []() -> engine::Routine { co_return; }();
    // Built anew each beat: it carries the acknowledgements as they stand.
    return StartHeartbeat(std::function<SocketMsgInfo()>([this] {
        // Without a heartbeatBody hook the frame still goes out, with an empty body.
        return SocketMsgInfo(Encode(pb::LOGIC_CMD_HEARTBEAT_REQ, heartbeatBody ? heartbeatBody() : std::string()));
    }));
}

void MyChatSocket::JoinRoom(const std::string& roomId, std::int32_t type) {
    SendJoinRoom(roomId, type);
    CoroutineProxy::Start(JoinRoomTimer(roomId, type));
}

// The id is taken by value because the routine outlives the call to JoinRoom, whose parameter is
// only a reference.
engine::Routine MyChatSocket::JoinRoomTimer(std::string roomId, std::int32_t type) {
    // The weak pointer lives in the coroutine's own frame, so after the wait it can tell whether
    // the socket is gone without touching a member.
    const std::weak_ptr<char> alive = alive_;
    co_await Yielders::GetWaitForSeconds(JoinRoomResendSeconds);
    if (alive.expired()) co_return;
    // Without the isRoomEntered hook the room counts as not entered and the request is repeated.
    // This is the single resend; after it, only the room list in a heartbeat reply can still
    // report the room.
    if (isRoomEntered && isRoomEntered(roomId)) co_return;
    SendJoinRoom(roomId, type);
}

void MyChatSocket::SendJoinRoom(const std::string& roomId, std::int32_t type) {
    pb::EnterRoomReq req;
    req.set_rid(roomId);
    req.set_rtype(static_cast<pb::ROOM_TYPE>(type));
    KTDebug::LogInfoFormat(Tag, true, "JoinRoom roomId: {0}", roomId);
    std::vector<std::uint8_t> bytes = Encode(pb::LOGIC_CMD_ENTER_ROOM_REQ, req.SerializeAsString());
    // The size is logged before the send, because the move below takes the bytes out of the
    // vector.
    KTDebug::LogInfoFormat(Tag, true, "JoinRoom bytes.Length: {0}", bytes.size());
    SendSocketMsg(std::move(bytes));
    Log("JoinRoom Finish Send", true);
}

void MyChatSocket::LeaveRoom(const std::string& roomId) {
    pb::LeaveRoomReq req;
    req.set_rid(roomId);
    KTDebug::LogInfoFormat(Tag, true, "LeaveRoom roomId: {0}", roomId);
    std::vector<std::uint8_t> bytes = Encode(pb::LOGIC_CMD_LEAVE_ROOM_REQ, req.SerializeAsString());
    KTDebug::LogInfoFormat(Tag, true, "LeaveRoom bytes: {0}", bytes.size());
    SendSocketMsg(std::move(bytes));
    Log("LeaveRoom Finish Send", true);
}

void MyChatSocket::SendMsg(const pb::ChatMsg& msg) {
    KTDebug::LogInfoFormat(Tag, true, "SendMsg: {0} to {1}", static_cast<int>(msg.ftype()), msg.target());
    pb::SendMsgReq req;
    *req.mutable_msg() = msg;
    SendSocketMsg(Encode(pb::LOGIC_CMD_SEND_MSG_REQ, req.SerializeAsString()));
}

void MyChatSocket::OnSocketOpen(WebSocket& socket) {
    // A delay of 0 skips the wait in Login. HandleFrame also calls this method for the reconnect
    // command, so the open check guards both paths.
    if (socket.IsOpen()) CoroutineProxy::Start(Login(0));
}

void MyChatSocket::OnBinary(WebSocket& /*socket*/, const std::vector<std::uint8_t>& data) { HandleFrame(data); }

namespace {
// What the log keeps of a message: a private one between players by its size only.
std::string LoggedContent(const pb::ChatMsg& msg) {
    if (msg.ftype() == pb::FORWARD_TYPE_USER) return "(private, " + std::to_string(msg.content().size()) + " bytes)";
    return msg.content();
}
}  // namespace

void MyChatSocket::HandleFrame(std::span<const std::uint8_t> data) {
    const ChatFrame::Decoded frame = ChatFrame::Decode(data);
    if (!frame.ok) {
        LogError("frame dropped: " + frame.error);
        return;
    }
    KTDebug::LogInfoFormat(Tag, false, "OnBinary: {0}", frame.cmd);
    // Parses the frame's body into the given message and, while ReplyFields is active, passes the
    // result on under "chat/" and the command's name. A command number the enum does not know has
    // no descriptor, so the number itself is used. False means the failure is already logged and
    // the caller just returns.
    auto decode = [&](google::protobuf::Message& message) {
        if (message.ParseFromString(frame.body)) {
            if (ReplyFields::Active()) {
                const auto* command = pb::SERVER_CMD_descriptor()->FindValueByNumber(frame.cmd);
                ReplyFields::Sent("chat/" + (command ? command->name() : std::to_string(frame.cmd)), message);
            }
            return true;
        }
        LogError("frame dropped: the body of command " + std::to_string(frame.cmd) + " does not decode");
        return false;
    };
    switch (frame.cmd) {
        case pb::LOGIC_CMD_LOGIN_RSP: {
            pb::LoginRsp rsp;
            // Success is a head code of 0. The hook is tested first, so without one the body is
            // not even parsed; a body that does not parse calls no hook, not even with false.
            if (onLogin && decode(rsp)) onLogin(rsp.head().code() == 0);
            return;
        }
        case pb::LOGIC_CMD_HEARTBEAT_RSP: {
            pb::HeartbeatRsp rsp;
            if (!decode(rsp)) return;
            // The server's list makes up for an enter reply that was lost: a listed room the
            // manager does not hold as entered is reported as if just entered. Without
            // isRoomEntered, the listed rooms are reported on each heartbeat reply.
            for (const std::string& roomId : rsp.roomlist()) {
                const bool entered = isRoomEntered && isRoomEntered(roomId);
                if (!entered && onRoomEntered) onRoomEntered(roomId);
            }
            return;
        }
        case pb::LOGIC_CMD_RECONNECT_RSP:
            // The connection is still there but the server wants a new login, so the open handler
            // is reused to send it.
            if (_socket) OnSocketOpen(*_socket);
            return;
        case pb::LOGIC_CMD_ENTER_ROOM_RSP: {
            pb::EnterRoomRsp rsp;
            if (onRoomEntered && decode(rsp)) onRoomEntered(rsp.rid());
            return;
        }
        case pb::LOGIC_CMD_SEND_MSG_RSP: {
            pb::SendMsgRsp rsp;
            if (!onMessage || !decode(rsp)) return;
            // The messages belong to the local reply and go when this case returns, so a hook that
            // wants one later must copy it.
            for (const pb::ChatMsg& msg : rsp.msgs()) {
                KTDebug::LogInfoFormat(Tag, false, "senderId: {0}\ntype: {1}\ncontent: {2}\n{3}", msg.srcuid(),
                                       static_cast<int>(msg.ftype()), LoggedContent(msg), msg.id());
                onMessage(msg);
            }
            return;
        }
        case pb::LOGIC_CMD_RECV_MSG_RSP: {
            pb::RecvMsgRsp rsp;
            if (!onMessage || !decode(rsp)) return;
            for (const pb::ChatMsg& msg : rsp.msgs()) {
                KTDebug::LogInfoFormat(Tag, false, "senderId: {0}\ncontent: {1}\n{2}", msg.srcuid(), LoggedContent(msg),
                                       msg.id());
                onMessage(msg);
            }
            return;
        }
        case pb::LOGIC_CMD_LEAVE_ROOM_RSP: {
            pb::LeaveRoomRsp rsp;
            if (onRoomLeft && decode(rsp)) onRoomLeft(rsp.rid());
            return;
        }
        default:
            // Other commands leave no trace beyond the log line above the switch.
            return;
    }
}

}  // namespace game
