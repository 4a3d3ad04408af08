#pragma once
// The game controller's refresh of the player's state from the server ("game/update/":
// coins, shields, the island's buildings), for a feature whose call ended without a
// readable reply and may have been applied. Unprovided: nothing is refreshed.

#include <string_view>

#include "engine/Routine.h"

namespace game {

class IGameRefresh {
public:
    static constexpr std::string_view ServiceName = "IGameRefresh";
    static IGameRefresh& Null();
    virtual ~IGameRefresh() = default;

    // Ends when the refresh has been applied or has failed.
    virtual engine::Routine UpdateGame() = 0;
};

}  // namespace game
