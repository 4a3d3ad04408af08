#pragma once
// Moves a callback from any thread onto the engine thread: Invoke returns at once and
// the callback runs in a later drain of the engine's main-thread queue (never within
// the call). A callback that throws is written by the task fault logger at error level,
// on the engine thread; the caller learns nothing. Vendor SDK callbacks reach the game so.

#include <functional>

#include "sdk/core/Task.h"

namespace game {

class ExcuteMainThreadTask {
public:
    explicit ExcuteMainThreadTask(std::function<void()> callback) : _callback(std::move(callback)) {}

    // Callable from any thread.
    void Invoke() const;
    // The body Invoke runs from a pool thread: the hop to the engine thread, then the
    // callback when set.
    pivotra::Task<> ExcuteMainThread() const;

private:
    std::function<void()> _callback;
};

}  // namespace game
