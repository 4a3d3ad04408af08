#pragma once
// Actions handed to the engine thread from any thread (network I/O, pool tasks).
// The engine drains the main queue once per frame, in the order actions were queued.
// A timed action waits in the queue, looked at by no frame, until the first drain at or
// after its time; the engine at rest sleeps until then (`Engine.h`).

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <typeinfo>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // Thread-safe; an empty action is ignored.
    void Enqueue(std::function<void()> action);
    // Thread-safe: runs `action` in the first drain whose engine clock
    // (Clock::Current().MonotonicSeconds()) has reached `at`, after that drain's untimed
    // actions, timed ones in the order of their times (then of queueing).
    void EnqueueAt(double at, std::function<void()> action);

    // Runs the actions queued before the call, in FIFO order, and returns how many ran.
    // Actions queued while draining run on the next drain, so a self-requeueing action
    // cannot hold up the frame. An action's exception is logged and the drain goes on.
    std::size_t Drain();

    // No untimed action waits (timed ones wait for their time).
    bool Empty() const;
    // The time of the earliest timed action; infinity when none.
    double NextTimedAt() const;
    // The classes of the pending actions (a lambda's names where it was written), for
    // telling why a frame at rest is due.
    std::vector<const std::type_info*> PendingTypes() const;
    // Drops every pending action, timed ones too (tests, shutdown).
    void Clear();

    // The queue the engine drains each frame.
    static MainThreadQueue& Main();

private:
    using Action = std::function<void()>;
    mutable std::mutex mutex_;
    std::vector<Action> pending_;
    std::vector<Action> spare_;  // a drained batch's storage, reused to avoid allocations
    std::multimap<double, Action> timed_;
};

}  // namespace engine
