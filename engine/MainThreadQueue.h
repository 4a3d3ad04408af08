#pragma once
// Actions handed to the engine thread from any thread (network I/O, pool tasks).
// The engine drains the main queue once per frame, in the order actions were queued.

#include <cstddef>
#include <functional>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Thread-safe; an empty action is ignored.
    void Enqueue(std::function<void()> action);

    // Runs the actions queued before the call, in FIFO order, and returns how many ran.
    // Actions queued while draining run on the next drain, so a self-requeueing action
    // cannot hold up the frame. An action's exception is logged and the drain goes on.
    std::size_t Drain();

    bool Empty() const;
    // The classes of the pending actions (a lambda's names where it was written), for
    // telling why a frame at rest is due.
    std::vector<const std::type_info*> PendingTypes() const;
    // Drops every pending action (tests, shutdown).
    void Clear();

    // The queue the engine drains each frame.
    static MainThreadQueue& Main();

private:
    using Action = std::function<void()>;
    mutable std::mutex mutex_;
    std::vector<Action> pending_;
    std::vector<Action> spare_;  // a drained batch's storage, reused to avoid allocations
};

}  // namespace engine
