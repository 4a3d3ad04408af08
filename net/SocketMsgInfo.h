#pragma once
// One outgoing socket message: a text frame or a binary frame.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game {

class SocketMsgInfo {
public:
    enum class MsgType : std::int32_t { StringMsg = 0, BytesMsg = 1 };

    explicit SocketMsgInfo(std::string msg) : Msg(std::move(msg)), SoketMsgType(MsgType::StringMsg) {}
    explicit SocketMsgInfo(std::vector<std::uint8_t> bytes) : BytesMsg(std::move(bytes)), SoketMsgType(MsgType::BytesMsg) {}

    bool IsBytesMsg() const { return SoketMsgType == MsgType::BytesMsg; }

    std::string Msg;
    std::vector<std::uint8_t> BytesMsg;
    MsgType SoketMsgType;
};

}  // namespace game
