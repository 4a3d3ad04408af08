#pragma once
// The union a player is in, as the union handlers (union.cpp) hold it: what other
// features' replies name of the player (a user card's union), found per game API.

#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

class GameApi;

struct UnionOfPlayer {
    std::int32_t id = 0;
    std::string name;
    std::int32_t icon = 0;
};

// None for a player outside every union, or a game API without the union handlers.
std::optional<UnionOfPlayer> UnionOf(const GameApi& api, std::int64_t uid);

}  // namespace devserver
