#pragma once
// What the jump helper asks of the timed events (each event folder registers its jump
// types with the events' shared layer, which provides this). Unprovided: the jump is
// logged and ends.

#include <any>
#include <cstdint>
#include <string_view>

#include "engine/Routine.h"

namespace game {

enum class JumpType : std::int32_t;

class IEventJumps {
public:
    static constexpr std::string_view ServiceName = "IEventJumps";
    static IEventJumps& Null();
    virtual ~IEventJumps() = default;
    // Opens the event that took `type`; ends at once when none did.
    virtual engine::Routine DoJump(JumpType type, std::any param) = 0;
};

}  // namespace game
