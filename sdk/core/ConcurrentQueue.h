#pragma once
// A first-in first-out queue that any thread may add to and take from.

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace pivotra {

template <class T>
class ConcurrentQueue {
public:
    void Enqueue(T item) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
    }

    // The item at the head, taken off the queue; false when the queue is empty.
    bool TryDequeue(T& out) {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return false;
        out = std::move(items_.front());
        items_.pop_front();
        return true;
    }

    bool IsEmpty() const {
        std::lock_guard lock(mutex_);
        return items_.empty();
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }

private:
    mutable std::mutex mutex_;
    std::deque<T> items_;
};

}  // namespace pivotra
