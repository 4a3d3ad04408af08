// Fuzzes what a chat frame from the server goes through: the frame codec, the body of
// each command the socket reads, and each delivered message as the manager's records
// take it (the sender's scrambled extension, the "append" extra, the version limit).
// The first input byte chooses:
//   0: the rest is a whole frame, as the socket receives it;
//   1: a well-formed frame of the command the second byte picks, the rest its body, so
//      that mutations reach the bodies and the message records behind the codec;
//   2: the rest is one ChatMsg, its records built directly.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "chat.pb.h"
#include "engine/Console.h"
#include "features/chat/ChatFrame.h"
#include "features/chat/ChatRecords.h"
#include "features/chat/MyChatSocket.h"

namespace {

void Records(const pb::ChatMsg& message) {
    (void)game::ChatMsg::ParseUid(message.srcuid());
    (void)game::ChatMsg::ParseUid(message.target());
    try {
        game::UnionChatMsg room(message);
        (void)room.HasExtra();
        (void)room.NeedIgnore();
    } catch (const std::invalid_argument&) {
        // The manager drops a message whose extension is not a JSON object.
    }
}

game::MyChatSocket& Socket() {
    // An address the socket refuses: it never connects, but reads frames as it would.
    static game::MyChatSocket* socket = [] {
        engine::Console::SetStderrEnabled(false);
        auto* s = new game::MyChatSocket("not a socket address", "key", true, 1001);
        s->onMessage = [](const pb::ChatMsg& message) { Records(message); };
        s->onLogin = [](bool) {};
        s->onRoomEntered = [](const std::string&) {};
        s->onRoomLeft = [](const std::string&) {};
        s->isRoomEntered = [](const std::string& room) { return room.size() % 2 == 0; };
        return s;
    }();
    return *socket;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::MyChatSocket& socket = Socket();
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            socket.HandleFrame(std::span(data + 1, size - 1));
            break;
        case 1: {
            static constexpr std::int32_t kCommands[] = {
                pb::LOGIC_CMD_LOGIN_RSP,      pb::LOGIC_CMD_HEARTBEAT_RSP, pb::LOGIC_CMD_ENTER_ROOM_RSP,
                pb::LOGIC_CMD_SEND_MSG_RSP,   pb::LOGIC_CMD_RECV_MSG_RSP,  pb::LOGIC_CMD_LEAVE_ROOM_RSP,
                pb::LOGIC_CMD_RECONNECT_RSP};
            const std::int32_t cmd = kCommands[(size > 1 ? data[1] : 0) % std::size(kCommands)];
            const std::vector<std::uint8_t> frame = game::ChatFrame::Encode("1001", cmd, rest.empty() ? rest : rest.substr(1));
            socket.HandleFrame(frame);
            break;
        }
        default: {
            pb::ChatMsg message;
            if (message.ParseFromString(rest)) Records(message);
            break;
        }
    }
    return 0;
}
