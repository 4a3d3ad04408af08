#pragma once
// The boss raid's built-in companion, as the raid handlers (bossraid.cpp) hold it: the
// game server's friend list carries it as a friend, and the raid's rows of its damage
// show the name that friend has.

#include <optional>
#include <string>

namespace devserver {

class GameApi;
class Server;

struct RaidCompanion {
    std::string uid;
    std::string name;
};

// None without the raid handlers on `api`, or for a raid that names no companion.
std::optional<RaidCompanion> RaidCompanionOf(const GameApi& api, const Server& server);

}  // namespace devserver
