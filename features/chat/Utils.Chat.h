#pragma once
// The scrambling of the sender information inside a chat message's extension. It only
// keeps the text from being read on the wire: every client holds the key, so what it
// hides is display data the sender asserts, never anything to trust.

#include <optional>
#include <string>
#include <string_view>

namespace game::Utils {

// Unit i of the UTF-16 form of `input` XOR unit (i mod length) of the key's, back to
// UTF-8. Throws std::invalid_argument for an empty key.
std::string XOR(std::string_view input, std::string_view key);
// XOR with Config::XOR_KEY_FOR_IM, then Base64 of the UTF-8 bytes; "" stays "".
std::string EncodeChatData(std::string_view text);
// Base64-decoded, read as UTF-8 (a malformed sequence reads as U+FFFD), then XOR; ""
// stays "". Throws std::invalid_argument for text that is not Base64.
std::string DecodeChatData(std::string_view text);

// Dotted numeric versions compared part by part, a missing part counting as 0:
// negative, 0 or positive. Nothing when either is not such a version.
std::optional<int> CompareVersions(std::string_view left, std::string_view right);

}  // namespace game::Utils
