#pragma once
// The stored form of a chat room id: rooms of different game servers never share an
// id, so the raw id is prefixed with a digest of this server's base address.

#include <string>
#include <string_view>

namespace game::Utils {

// The first 10 characters of the lower-case MD5 of Global::CgiBaseUrl, then `roomId`.
std::string GetMD5RoomId(std::string_view roomId);

}  // namespace game::Utils
