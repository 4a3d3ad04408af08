#pragma once

#include "sdk/core/ConcurrentQueue.h"

namespace pivotra {

class CollectionExtensions {
public:
    // Takes items off the queue until it is empty, dropping them (outside the queue's
    // lock, so an item's destructor may use the queue).
    template <class T>
    static void Clear(ConcurrentQueue<T>& queue) {
        T item;
        while (queue.TryDequeue(item)) item = T();
    }
};

}  // namespace pivotra
