#pragma once
// Multicast event: an ordered list of listeners, called in the order they were added.
// Delivery runs over a snapshot, so listeners added or removed by a listener take
// effect from the next Invoke. A listener's exception propagates to the caller of
// Invoke and skips the listeners after it; the caller decides where to catch and log.
// Not thread-safe: an event belongs to one thread (normally the engine thread).
//
// Connect adds a listener and returns the Connection that takes exactly that one off
// again, whoever else added an equal listener; disconnecting after the event has gone
// does nothing. A copy of an event has the original's listeners but not its connections.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Delegate.h"

namespace engine {

// Takes one connected listener off its event, if the event is still there. Move-only;
// dropping a connection does not disconnect (its owner's scope decides when).
class Connection {
public:
    Connection() = default;
    Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}  // NOLINT
    Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept {
        disconnect_ = std::exchange(other.disconnect_, nullptr);
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Disconnect() {
        if (auto disconnect = std::exchange(disconnect_, nullptr)) disconnect();
    }
    explicit operator bool() const { return disconnect_ != nullptr; }

private:
    std::function<void()> disconnect_;
};

template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event& other) : listeners_(other.listeners_) {}
    Event& operator=(const Event& other) {
        listeners_ = other.listeners_;
        return *this;
    }

    // An empty listener is ignored. The same listener may be added more than once
    // and is then called as often.
    void Add(Listener listener) {
        if (!listener) return;
        auto next = listeners_ ? std::make_shared<List>(*listeners_) : std::make_shared<List>();
        next->push_back(std::move(listener));
        listeners_ = std::move(next);
    }

    // Removes the last listener equal to `listener`; false when none is.
    bool Remove(const Listener& listener) {
        if (!listeners_) return false;
        auto it = std::find(listeners_->rbegin(), listeners_->rend(), listener);
        if (it == listeners_->rend()) return false;
        auto next = std::make_shared<List>(*listeners_);
        next->erase(next->begin() + (std::distance(it, listeners_->rend()) - 1));
        listeners_ = next->empty() ? nullptr : std::move(next);
        return true;
    }

    // Adds `listener` as a listener of its own: the connection removes it and no other,
    // however many equal listeners were added. An empty listener connects nothing.
    Connection Connect(const Listener& listener) {
        if (!listener) return {};
        Listener own = [listener](Args... args) { listener(args...); };
        Add(own);
        if (!self_) self_ = std::make_shared<Event*>(this);
        return Connection([self = std::weak_ptr<Event*>(self_), own = std::move(own)] {
            if (auto event = self.lock()) (*event)->Remove(own);
        });
    }

    Event& operator+=(Listener listener) {
        Add(std::move(listener));
        return *this;
    }
    Event& operator-=(const Listener& listener) {
        Remove(listener);
        return *this;
    }

    void Invoke(Args... args) const {
        // Holding the list keeps it alive and unchanged whatever the listeners do.
        const std::shared_ptr<const List> snapshot = listeners_;
        if (!snapshot) return;
        for (const Listener& listener : *snapshot) listener(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() { listeners_.reset(); }
    std::size_t Count() const { return listeners_ ? listeners_->size() : 0; }

private:
    using List = std::vector<Listener>;
    // Copy-on-write: Add and Remove build a new list, Invoke only takes a reference.
    std::shared_ptr<const List> listeners_;
    // What connections hold to find this event; it goes with the event. Made on the first
    // Connect, so events nobody connects to pay nothing.
    std::shared_ptr<Event*> self_;
};

}  // namespace engine
