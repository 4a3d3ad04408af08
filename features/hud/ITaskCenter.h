#pragma once
// What the jump helper asks of the task centre (the recall feature provides it).

#include <string_view>

#include "engine/Routine.h"

namespace game {

class ITaskCenter {
public:
    static constexpr std::string_view ServiceName = "ITaskCenter";
    static ITaskCenter& Null();
    virtual ~ITaskCenter() = default;
    // Opens the task centre on the recall tab (`recallTab`) or on its default tab.
    virtual engine::Routine Show(bool recallTab) = 0;
};

}  // namespace game
