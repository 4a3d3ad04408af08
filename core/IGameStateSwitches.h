#pragma once
// The game state's switches (GameStateMgr.InputEnabled, ContentEnabled), above core,
// which decide whether scene taps count. Unprovided: both are on.

#include <string_view>

namespace game {

class IGameStateSwitches {
public:
    static constexpr std::string_view ServiceName = "IGameStateSwitches";
    static IGameStateSwitches& Null();
    virtual ~IGameStateSwitches() = default;

    virtual bool InputEnabled() = 0;
    virtual bool ContentEnabled() = 0;
};

}  // namespace game
