#pragma once
// A one-shot signal with a boolean result in a slot: raising completes the signal
// stored at that moment with true and wakes whoever awaits it (raising a completed one
// does nothing); re-arming stores a fresh one; a slot may also hold none. Any thread.

#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "sdk/core/Task.h"

namespace pivotra {

class KTSignal {
public:
    // `onRaised` runs after each raise that completed a signal, on the raising thread.
    explicit KTSignal(bool exists = true, std::function<void()> onRaised = {}) : onRaised_(std::move(onRaised)) {
        if (exists) current_.emplace();
    }

    void Raise() {
        std::optional<TaskCompletionSource<bool>> signal;
        {
            std::lock_guard lock(mutex_);
            signal = current_;
        }
        if (signal && signal->TrySetResult(true) && onRaised_) onRaised_();
    }
    bool IsRaised() const {
        std::lock_guard lock(mutex_);
        return current_ && current_->GetTask().IsCompleted();
    }
    bool Exists() const {
        std::lock_guard lock(mutex_);
        return current_.has_value();
    }
    void Rearm() {
        std::lock_guard lock(mutex_);
        current_.emplace();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        current_.reset();
    }
    // The stored signal's task, or an empty task when the slot holds none.
    Task<bool> task() const {
        std::lock_guard lock(mutex_);
        return current_ ? current_->GetTask() : Task<bool>();
    }

private:
    mutable std::mutex mutex_;
    std::optional<TaskCompletionSource<bool>> current_;
    const std::function<void()> onRaised_;
};

}  // namespace pivotra
