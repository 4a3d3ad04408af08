#pragma once
// Events of the bus's own tests and of fixtures that probe it with names no game code
// raises. Test code only.

#include "core/EventNames.h"

namespace game {

struct TestEventNames {
    static constexpr EventName X{"X"};
    static constexpr EventName Y{"Y"};
    static constexpr EventName Nobody{"Nobody"};
    static constexpr EventName ProbeEvent{"ProbeEvent"};
    static constexpr EventName PageProbe{"PageProbe"};
    static constexpr EventName Tick{"Tick"};
    static constexpr EventName Spin{"Spin"};
    // Two names with one FNV-1a hash.
    static constexpr EventName HashTwinA{"EvtyAZo"};
    static constexpr EventName HashTwinB{"EvtAcna"};
};

}  // namespace game
