#pragma once
// The event-bus listeners one owner has added, removed together: a manager keeps one as a
// member, adds through it, and its RemoveAll (or its destruction) takes off exactly what was
// added, so no list of removals has to mirror the list of additions.
//
//   _listeners.Add(EventNames::GameStart, {this, &MyMgr::OnGameStart});   // OnGameStart()
//   _listeners.Remove(EventNames::GameStart, {this, &MyMgr::OnGameStart});  // a one-shot
//   _listeners.RemoveAll();                                                // or ~EventListeners
//
// Like the bus, an empty listener is ignored and adding the same listener to the same
// event twice keeps it once. The set is the owner of what it adds. Engine thread only.

#include <string>
#include <vector>

#include "core/EventCenter.h"

namespace game {

class EventListeners {
public:
    using Listener = EventCenter::Listener;

    EventListeners() = default;
    // A copy starts empty: what the original added stays the original's to remove. (Copies
    // are made when a component holding a set is instantiated.)
    EventListeners(const EventListeners&) {}
    EventListeners& operator=(const EventListeners&) = delete;
    ~EventListeners() { RemoveAll(); }

    void Add(EventKey event, const Listener& listener);
    // Takes the listener off the bus and out of the set; nothing when it was not added.
    void Remove(EventKey event, const Listener& listener);
    // Events that carry a record, as the bus's typed overloads take them.
    // Constant events that carry nothing.
    void Add(const EventName& event, const EventCenter::SignalListener& listener) {
        Add(EventKey(event), EventCenter::Untyped(listener));
    }
    void Remove(const EventName& event, const EventCenter::SignalListener& listener) {
        Remove(EventKey(event), EventCenter::Untyped(listener));
    }
    void Add(const EventName&, const Listener&) = delete;
    void Remove(const EventName&, const Listener&) = delete;
    template <class P>
    void Add(const TypedOwnedEventName<P>& event, const EventCenter::TypedListener<P>& listener) {
        Add(EventKey(event), EventCenter::Untyped(listener));
    }
    template <class P>
    void Remove(const TypedOwnedEventName<P>& event, const EventCenter::TypedListener<P>& listener) {
        Remove(EventKey(event), EventCenter::Untyped(listener));
    }
    template <class P>
    void Add(const TypedEventName<P>& event, const EventCenter::TypedListener<P>& listener) {
        Add(EventKey(event), EventCenter::Untyped(listener));
    }
    template <class P>
    void Remove(const TypedEventName<P>& event, const EventCenter::TypedListener<P>& listener) {
        Remove(EventKey(event), EventCenter::Untyped(listener));
    }
    void RemoveAll();

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    // A key from a constant keeps its literal; any other name is copied, as a key is a view.
    struct Entry {
        EventKey key;
        std::string name;
        Listener listener;
        EventKey Key() const { return key.constant() ? key : EventKey(name, key.hash()); }
    };
    std::vector<Entry>::iterator Find(EventKey event, const Listener& listener);

    std::vector<Entry> entries_;
};

}  // namespace game
