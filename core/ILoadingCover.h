#pragma once
// The loading cover of the game state, above core (GameStateUtils.ActiveLoadingUntil):
// runs a routine behind the cover. Unprovided: the routine runs without a cover.

#include <string_view>

#include "engine/Routine.h"

namespace game {

class ILoadingCover {
public:
    static constexpr std::string_view ServiceName = "ILoadingCover";
    static ILoadingCover& Null();
    virtual ~ILoadingCover() = default;

    virtual engine::RoutineHandle ActiveLoadingUntil(engine::Routine routine) = 0;
};

}  // namespace game
