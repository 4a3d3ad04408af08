#pragma once
// One chat-channel frame, as it travels in one binary WebSocket message:
//
//   u32 BE  bytes after this word (4 + head + body)
//   u32 BE  head length H
//   H bytes PacketHead (protobuf)
//   rest    the command's body (protobuf; empty for a message with no field set)
//
// Decode reads frames from outside: it never reads past its input and says why it
// refused one. The first word is not checked (the WebSocket message bounds the frame).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game::ChatFrame {

inline constexpr std::size_t HeaderBytes = 8;

std::vector<std::uint8_t> Encode(std::string_view uid, std::int32_t cmd, std::string_view body);

struct Decoded {
    bool ok = false;
    std::string error;  // why the frame was refused
    std::int32_t cmd = 0;
    std::string uid;
    std::string body;
};
Decoded Decode(std::span<const std::uint8_t> frame);

}  // namespace game::ChatFrame
