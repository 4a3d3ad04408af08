#pragma once
// Multicast event: an ordered list of listeners, called in the order they were added.
// Delivery runs over a snapshot, so listeners added or removed by a listener take
// effect from the next Invoke. A listener's exception propagates to the caller of
// Invoke and skips the listeners after it; the caller decides where to catch and log.
// Not thread-safe: an event belongs to one thread (normally the engine thread).

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Delegate.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = Delegate<void(Args...)>;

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
};

}  // namespace engine
