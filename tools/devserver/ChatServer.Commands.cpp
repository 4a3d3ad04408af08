// What the chat server does with each command a client sends.

#include <algorithm>
#include <boost/asio/post.hpp>

#include "chat.pb.h"
#include "tools/devserver/ChatServer.Conn.h"

namespace devserver {

namespace {

// Reads four bytes, high byte first; the caller makes sure `at + 3` is inside the data. The cast
// to unsigned char keeps a byte such as 0xFF from being sign-extended over the higher ones.
std::uint32_t Word(const std::string& data, std::size_t at) {
    return (std::uint32_t(static_cast<unsigned char>(data[at])) << 24) |
           (std::uint32_t(static_cast<unsigned char>(data[at + 1])) << 16) |
           (std::uint32_t(static_cast<unsigned char>(data[at + 2])) << 8) | std::uint32_t(static_cast<unsigned char>(data[at + 3]));
}

void PutWord(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value >> 24));
    out.push_back(static_cast<char>(value >> 16));
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

}  // namespace

// The first word counts what follows it: the second word, the head and the body. A 9-byte head
// with a 5-byte body gives the words 18 and 9 and a frame of 22 bytes.
std::string EncodeChatFrame(const std::string& uid, std::int32_t cmd, const std::string& body) {
    pb::PacketHead head;
    head.set_uid(uid);
    head.set_cmd(cmd);
    const std::string headBytes = head.SerializeAsString();
    std::string out;
    PutWord(out, static_cast<std::uint32_t>(4 + headBytes.size() + body.size()));
    PutWord(out, static_cast<std::uint32_t>(headBytes.size()));
    out += headBytes;
    out += body;
    return out;
}

// The count goes up here, under the lock, and not when the loop runs Enqueue; otherwise a waiter
// could see nothing pending while the message is still on its way to the loop.
void ChatServer::Impl::PostLocked(const std::shared_ptr<Conn>& conn, std::string bytes) {
    ++conn->writesPending;
    boost::asio::post(loop.io, [conn, bytes = std::move(bytes)]() mutable { conn->Enqueue(std::move(bytes)); });
}

// Each frame is recorded first, then answered by its command. The caller holds the server's lock
// and `conn` already has a record. Replies are only queued here, so no socket write happens under
// the lock.
void ChatServer::Impl::OnFrameLocked(const std::shared_ptr<Conn>& conn, const std::string& data) {
    ChatServer::Session& rec = *conn->RecordLocked();
    ChatServer::Frame frame;
    frame.receivedAt = clock().MonotonicSeconds();
    pb::PacketHead head;
    // The size test comes first because `data.size() - 8` would wrap around for shorter data. In a
    // 22-byte frame the head may take up to 14 bytes.
    const bool framed = data.size() >= 8 && Word(data, 4) <= data.size() - 8 &&
                        head.ParseFromArray(data.data() + 8, static_cast<int>(Word(data, 4)));
    if (!framed) {
        frame.malformed = true;
        frame.body = data;
        rec.frames.push_back(std::move(frame));
        return;
    }
    frame.cmd = head.cmd();
    frame.uid = head.uid();
    frame.body = data.substr(8 + Word(data, 4));
    // Copied, not moved: `body` below refers to this frame's own string.
    rec.frames.push_back(frame);
    const std::string& body = frame.body;
    auto reply = [&](std::int32_t cmd, const google::protobuf::Message& message) {
        PostLocked(conn, EncodeChatFrame(rec.uid, cmd, message.SerializeAsString()));
    };

    // Before a login the other commands are recorded but get no reply.
    if (!rec.loggedIn && head.cmd() != pb::LOGIC_CMD_LOGIN_REQ) return;
    switch (head.cmd()) {
        case pb::LOGIC_CMD_LOGIN_REQ: {
            pb::LoginReq req;
            pb::LoginRsp rsp;
            ++rec.logins;
            // A request that does not parse looks up the empty uid, and an empty key is refused
            // even if the stored one is empty too.
            auto key = keys.find(req.ParseFromString(body) ? req.uid() : std::string());
            bool ok = key != keys.end() && key->second == req.key() && !req.key().empty();
            // A scripted refusal is spent on any login attempt, including one that would have
            // failed anyway.
            if (refuseLogins > 0) {
                --refuseLogins;
                ok = false;
            }
            // The uid has to be set before the reply, whose head carries it. A refused login
            // leaves `loggedIn` and `uid` as they were, so a session already logged in stays so.
            if (ok) {
                rec.loggedIn = true;
                rec.uid = req.uid();
            }
            rsp.mutable_head()->set_code(ok ? 0 : ChatServer::kInvalidLoginKey);
            return reply(pb::LOGIC_CMD_LOGIN_RSP, rsp);
        }
        case pb::LOGIC_CMD_HEARTBEAT_REQ: {
            pb::HeartbeatReq req;
            req.ParseFromString(body);
            std::vector<ChatServer::Ack> acks;
            for (const pb::MsgAck& ack : req.acklist()) acks.push_back({ack.ftype(), ack.src(), ack.id()});
            // One entry per heartbeat, even with no acks, so the size tells how many heartbeats
            // came.
            rec.heartbeats.push_back(std::move(acks));
            pb::HeartbeatRsp rsp;
            for (const std::string& room : rec.rooms) rsp.add_roomlist(room);
            return reply(pb::LOGIC_CMD_HEARTBEAT_RSP, rsp);
        }
        case pb::LOGIC_CMD_ENTER_ROOM_REQ: {
            pb::EnterRoomReq req;
            if (!req.ParseFromString(body) || req.rid().empty()) return;
            // A withheld request gets no reply and does not join the room, so the client sees
            // silence and not an error.
            if (withholdEnter > 0) {
                --withholdEnter;
                return;
            }
            // Entering a room twice keeps one entry but is answered both times.
            if (std::find(rec.rooms.begin(), rec.rooms.end(), req.rid()) == rec.rooms.end()) rec.rooms.push_back(req.rid());
            pb::EnterRoomRsp rsp;
            rsp.set_rid(req.rid());
            return reply(pb::LOGIC_CMD_ENTER_ROOM_RSP, rsp);
        }
        case pb::LOGIC_CMD_LEAVE_ROOM_REQ: {
            pb::LeaveRoomReq req;
            if (!req.ParseFromString(body)) return;
            // Leaving a room the session is not in removes nothing and still succeeds.
            std::erase(rec.rooms, req.rid());
            pb::LeaveRoomRsp rsp;
            rsp.mutable_head()->set_code(0);
            rsp.set_rid(req.rid());
            return reply(pb::LOGIC_CMD_LEAVE_ROOM_RSP, rsp);
        }
        case pb::LOGIC_CMD_SEND_MSG_REQ: {
            pb::SendMsgReq req;
            if (!req.ParseFromString(body)) return;
            pb::ChatMsg msg = req.msg();
            // The server, not the sender, says who sent it and when.
            msg.set_srcuid(rec.uid);
            // Microseconds are cut to whole seconds: 1700000000900000 becomes 1700000000.
            msg.set_sendtime(clock().UtcNowMicros() / 1'000'000);
            msg.set_id(nextMessageId++);
            // Stored before the type is cleared, so the log keeps the type while the echo and the
            // deliveries lack it.
            messages.push_back(msg.SerializeAsString());
            msg.clear_type();  // the sender's kind of content, which no receiver reads
            pb::SendMsgRsp echo;
            *echo.add_msgs() = msg;
            reply(pb::LOGIC_CMD_SEND_MSG_RSP, echo);
            pb::RecvMsgRsp delivery;
            *delivery.add_msgs() = msg;
            const std::string deliveryBody = delivery.SerializeAsString();
            for (auto& other : conns) {
                // The sending connection has its echo already. Another connection of the same
                // player is not skipped and can receive the message.
                if (other == conn || other->phase != chat::Phase::Open) continue;
                ChatServer::Session* to = other->RecordLocked();
                if (!to || !to->loggedIn) continue;
                // A user message goes to the sessions of the target uid, a room message to those
                // in the target room; any other forward type reaches nobody. The sender need not
                // be in the room.
                const bool reaches =
                    msg.ftype() == pb::FORWARD_TYPE_USER   ? to->uid == msg.target()
                    : msg.ftype() == pb::FORWARD_TYPE_ROOM ? std::find(to->rooms.begin(), to->rooms.end(), msg.target()) != to->rooms.end()
                                                           : false;
                if (!reaches) continue;
                // Noted when the delivery is queued, which is before it is written.
                to->delivered.push_back(msg.id());
                PostLocked(other, EncodeChatFrame(to->uid, pb::LOGIC_CMD_RECV_MSG_RSP, deliveryBody));
            }
            return;
        }
        default:
            return;
    }
}

}  // namespace devserver
