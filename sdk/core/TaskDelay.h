#pragma once
// Waits of the SDK's background work, timed on the engine clock so tests run them on
// the virtual clock. A wait ends in the engine thread's drain of the main queue of the
// first frame at or after its time, so its continuation runs there, at an exact frame.

#include <cstddef>
#include <cstdint>

#include "sdk/core/Task.h"

namespace pivotra {

class TaskDelay {
public:
    // Ends `milliseconds` from now; at once for 0 or less. Ends cancelled in the first
    // drain after `token` is cancelled.
    static Task<> Delay(std::int64_t milliseconds, CancellationToken token = {});

    // Waits not yet ended.
    static std::size_t PendingCount();
    // Ends every pending wait as cancelled, on the calling thread (tests, shutdown).
    static void CancelAll();
};

}  // namespace pivotra
