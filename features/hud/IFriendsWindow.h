#pragma once
// What the jump helper asks of the friends window (the friends feature provides it).

#include <string_view>

#include "engine/Routine.h"

namespace game {

class IFriendsWindow {
public:
    static constexpr std::string_view ServiceName = "IFriendsWindow";
    static IFriendsWindow& Null();
    virtual ~IFriendsWindow() = default;
    // Ends once the window shows its first tab, its data checked.
    virtual engine::Routine ShowFriendsWindow() = 0;
};

}  // namespace game
