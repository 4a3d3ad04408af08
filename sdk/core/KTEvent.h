#pragma once
// A multicast event that any thread may subscribe to and raise. A raise calls the
// listeners as they were when it began, in subscription order; a listener's
// exception ends the raise and reaches its caller.

#include <mutex>

#include "engine/Event.h"

namespace pivotra {

template <class... Args>
class KTEvent {
public:
    using Listener = typename engine::Event<Args...>::Listener;

    void Add(Listener listener) {
        std::lock_guard lock(mutex_);
        event_.Add(std::move(listener));
    }
    bool Remove(const Listener& listener) {
        std::lock_guard lock(mutex_);
        return event_.Remove(listener);
    }
    KTEvent& operator+=(Listener listener) {
        Add(std::move(listener));
        return *this;
    }
    KTEvent& operator-=(const Listener& listener) {
        Remove(listener);
        return *this;
    }

    void Invoke(Args... args) const { Snapshot().Invoke(args...); }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return event_.Count();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        event_.Clear();
    }

private:
    // engine::Event copies share the listener list, which is never changed in place.
    engine::Event<Args...> Snapshot() const {
        std::lock_guard lock(mutex_);
        return event_;
    }

    mutable std::mutex mutex_;
    engine::Event<Args...> event_;
};

}  // namespace pivotra
