#pragma once
// The private chats on the device between sessions: "<persistent data>/<uid>.data", one
// file per player, owner-only, in records of our own (schema/chat_store.proto). The
// file is read as outside input: counts and sizes are bounded, and a file that does not
// decode is refused, for the caller to set aside.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/UserId.h"
#include "features/chat/ChatRecords.h"

namespace game::ChatHistory {

inline constexpr std::size_t MaxFileBytes = 16u << 20;
inline constexpr std::size_t MaxChats = 2000;
inline constexpr std::size_t MaxMessages = 20000;  // over all chats

// The file of a player in `folder`; empty for a uid that is not positive.
std::string PathFor(const std::string& folder, UserId uid);

// Replaces the file's content (through a temporary file, owner-only). Throws
// std::runtime_error when the file cannot be written.
void Write(const std::string& path, const std::vector<std::shared_ptr<PersonalChatRecord>>& chats);
// Throws std::runtime_error for a file that cannot be read, is too large, does not
// decode or holds more than the bounds.
std::vector<std::shared_ptr<PersonalChatRecord>> Read(const std::string& path);
// Moves a file that could not be read to "<path>.corrupt", replacing an older one.
void SetAside(const std::string& path);

}  // namespace game::ChatHistory
