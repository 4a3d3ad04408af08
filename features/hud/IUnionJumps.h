#pragma once
// What the jump helper asks of the union (the union feature provides it): whether its
// main window shows, the way onto the union page, and the player's own union's card.

#include <string_view>

#include "engine/Routine.h"

namespace game {

class IUnionJumps {
public:
    static constexpr std::string_view ServiceName = "IUnionJumps";
    static IUnionJumps& Null();
    virtual ~IUnionJumps() = default;

    virtual bool IsUnionPanel() = 0;
    virtual engine::Routine EnterUnion() = 0;
    // The union information window on the player's own union.
    virtual void ShowOwnUnionInfo() = 0;
};

}  // namespace game
