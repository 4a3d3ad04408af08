#pragma once
// The reel timing panel the console's slot command opens (a debug panel on the popup
// layer). The slot's screens provide it; until then the command opens nothing.

#include <string_view>

#include "engine/Routine.h"

namespace game::slot {

class ITestSlotPanel {
public:
    static constexpr std::string_view ServiceName = "ITestSlotPanel";
    static ITestSlotPanel& Null();
    virtual ~ITestSlotPanel() = default;

    // Loads the panel's asset and makes a new panel; each run makes one.
    virtual engine::Routine Initialize() = 0;
};

}  // namespace game::slot
