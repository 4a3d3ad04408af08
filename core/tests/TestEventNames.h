#pragma once
// Events of the bus's own tests and of fixtures that probe it with names no game code
// raises. Test code only. The plain names carry nothing.

#include <string>

#include "core/EventNames.h"

namespace game {

// The record the bus's tests raise on typed events.
struct TestRecord {
    int id = 0;
    std::string text;
};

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
    // Events that carry a record.
    static constexpr TypedEventName<TestRecord> Record{"Record"};
    static constexpr TypedEventName<TestRecord> OtherRecord{"OtherRecord"};
    static constexpr TypedEventName<TestRecord> RecordOf{"RecordOf_{0}"};  // a pattern
    // An event that carries a text.
    static constexpr TypedEventName<std::string> TextProbe{"TextProbe"};
    // An event that carries a number (the bus's benchmark raises it).
    static constexpr TypedEventName<int> Number{"Number"};
};

}  // namespace game
