/*
 * Packs a uid, a command number and a body into one chat frame and takes such a frame apart again.
 * Encode and Decode mirror each other through two big-endian word helpers, and neither looks
 * inside the body. Decode sets ok and the other fields only after both length checks and the head
 * parse, so a refused frame carries just its error.
 */
#include "features/chat/ChatFrame.h"

#include <cstring>

#include "chat.pb.h"

namespace game::ChatFrame {

namespace {

void PutWord(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value >> 24);
    at[1] = static_cast<std::uint8_t>(value >> 16);
    at[2] = static_cast<std::uint8_t>(value >> 8);
    at[3] = static_cast<std::uint8_t>(value);
}

std::uint32_t Word(const std::uint8_t* at) {
    // Each byte is widened before its shift, because a byte of 0x80 or more moved 24 places as a
    // plain int would reach the sign bit.
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

}  // namespace

std::vector<std::uint8_t> Encode(std::string_view uid, std::int32_t cmd, std::string_view body) {
    pb::PacketHead head;
    head.set_uid(std::string(uid));
    head.set_cmd(cmd);
    const std::string headBytes = head.SerializeAsString();
    std::vector<std::uint8_t> frame(HeaderBytes + headBytes.size() + body.size());
    // The count leaves out this word itself: a 10-byte head and a 5-byte body give 4 + 10 + 5 = 19
    // here, in a frame of 23 bytes.
    PutWord(frame.data(), static_cast<std::uint32_t>(4 + headBytes.size() + body.size()));
    PutWord(frame.data() + 4, static_cast<std::uint32_t>(headBytes.size()));
    if (!headBytes.empty()) std::memcpy(frame.data() + HeaderBytes, headBytes.data(), headBytes.size());
    if (!body.empty()) std::memcpy(frame.data() + HeaderBytes + headBytes.size(), body.data(), body.size());
    return frame;
}

Decoded Decode(std::span<const std::uint8_t> frame) {
    Decoded out;
    if (frame.size() < HeaderBytes) {
        out.error = "frame of " + std::to_string(frame.size()) + " bytes, shorter than its two length words";
        return out;
    }
    const std::uint32_t headLength = Word(frame.data() + 4);
    // The size test above keeps this subtraction from wrapping.
    if (headLength > frame.size() - HeaderBytes) {
        out.error = "head length " + std::to_string(headLength) + " runs past the frame of " + std::to_string(frame.size()) +
                    " bytes";
        return out;
    }
    pb::PacketHead head;
    if (!head.ParseFromArray(frame.data() + HeaderBytes, static_cast<int>(headLength))) {
        out.error = "head does not decode";
        return out;
    }
    out.ok = true;
    out.cmd = head.cmd();
    out.uid = head.uid();
    const auto* bodyStart = reinterpret_cast<const char*>(frame.data() + HeaderBytes + headLength);
    out.body.assign(bodyStart, frame.size() - HeaderBytes - headLength);
    return out;
}

}  // namespace game::ChatFrame
