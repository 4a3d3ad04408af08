#pragma once
// Reads and writes of one field under the mutex that guards it, for the accessors of
// classes shared with the worker threads.

#include <mutex>
#include <utility>

namespace pivotra {

// A copy taken while the guard is held: the caller never sees a half-written value.
template <class T, class Mutex>
T LockedCopy(Mutex& mutex, const T& field) {
    std::lock_guard lock(mutex);
    return field;
}

template <class T, class Mutex, class V>
void LockedAssign(Mutex& mutex, T& field, V&& value) {
    std::lock_guard lock(mutex);
    field = std::forward<V>(value);
}

}  // namespace pivotra
