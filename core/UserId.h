#pragma once
// A player's id. The server's ids are 64-bit: every record, request, map key and
// parameter that holds one uses this type, so an id above 2^31 is never cut.

#include <cstdint>

namespace game {

using UserId = std::int64_t;

}  // namespace game
