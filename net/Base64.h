#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) of the request
// layer: the remote-call envelope in "rpcData" and the encrypted bodies.

#include <string>
#include <string_view>

namespace game::Base64 {

std::string Encode(std::string_view bytes);
// Blanks and line breaks are skipped; anything else outside the alphabet, a missing
// padding or a lone last character throws std::invalid_argument.
std::string Decode(std::string_view text);

}  // namespace game::Base64
