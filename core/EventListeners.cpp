/*
 * Records in entries_ each listener it puts on the bus, so they can later be taken off singly or
 * all at once.
 */
#include "core/EventListeners.h"

#include <algorithm>

namespace game {

std::vector<EventListeners::Entry>::iterator EventListeners::Find(EventKey event, const Listener& listener) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entry& e) { return e.Key() == event && e.listener == listener; });
}

void EventListeners::Add(EventKey event, const Listener& listener) {
    if (!listener) return;
    EventCenter::AddListener(event, listener, this);
    if (Find(event, listener) != entries_.end()) return;
    // The key only views its text, so a name from data is copied to outlast this call; a
    // constant's literal needs no copy.
    entries_.push_back({event, event.constant() ? std::string() : std::string(event.name()), listener});
}

void EventListeners::Remove(EventKey event, const Listener& listener) {
    auto it = Find(event, listener);
    // A listener this set never recorded stays on the bus, whoever added it.
    if (it == entries_.end()) return;
    entries_.erase(it);
    EventCenter::RemoveListener(event, listener);
}

void EventListeners::RemoveAll() {
    // Taken first, so a removal that re-enters the set finds it already empty.
    std::vector<Entry> entries;
    entries.swap(entries_);
    for (const Entry& e : entries) EventCenter::RemoveListener(e.Key(), e.listener);
}

}  // namespace game
