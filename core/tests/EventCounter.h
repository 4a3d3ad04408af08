#pragma once
// Counts the raisings of one event, with or without a payload, from its making to its end.

#include "core/EventCenter.h"

namespace game::test {

class EventCounter {
public:
    template <class Name>
    explicit EventCounter(const Name& type) {
        EventCenter::AddListener(type, [this](const auto&...) { ++count; }, this);
    }
    ~EventCounter() { EventCenter::RemoveListenersOf(this); }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int count = 0;
};

}  // namespace game::test
