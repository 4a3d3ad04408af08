#pragma once
// Work for the engine thread that must not stall a frame: any thread adds actions, and
// once per frame the engine thread runs them until a time budget is spent.

#include <functional>

#include "sdk/core/ConcurrentQueue.h"

namespace pivotra {

class KTRunActionThrottleQueue {
public:
    // Any thread; an empty action is skipped when its turn comes.
    void Enqueue(std::function<void()> item) {
        actionQueue_.Enqueue(std::move(item));
        if (onEnqueue_) onEnqueue_();
    }
    // Called on the enqueuing thread after every Enqueue, so whoever runs the queue can
    // sleep while it is empty. Set before the queue is shared.
    void SetOnEnqueue(std::function<void()> hook) { onEnqueue_ = std::move(hook); }
    // Drops every pending action without running it.
    void Clear();
    // Runs pending actions on the calling thread until more than `throttleRunningTimeMs`
    // of wall-clock time has passed after an action that finished normally. So at
    // least one action runs when any is pending, and the last may overrun the budget.
    // An action's exception is logged at error level and the next one runs.
    void ExecuteTimeAtMost(int throttleRunningTimeMs);

    bool IsEmpty() const { return actionQueue_.IsEmpty(); }

private:
    ConcurrentQueue<std::function<void()>> actionQueue_;
    std::function<void()> onEnqueue_;
};

}  // namespace pivotra
