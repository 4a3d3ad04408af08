/*
 * Lets other threads cut the engine's sleep short through one flag under a mutex. The flag
 * outlasts the notify, so a wake-up sent before the wait still counts, and several sent before it
 * count as one.
 */
#include "engine/Wakeup.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine::detail {

namespace {
struct WakeSignal {
    std::mutex mutex;
    std::condition_variable woken;
    bool pending = false;
};

// Never destroyed: a worker may still queue something while the statics go.
WakeSignal& Signal() {
    static WakeSignal& signal = *new WakeSignal;
    return signal;
}
}  // namespace

void WakeEngine() {
    WakeSignal& s = Signal();
    {
        std::lock_guard lock(s.mutex);
        s.pending = true;
    }
    s.woken.notify_one();
}

bool WaitForWakeUntil(double at) {
    using namespace std::chrono;
    WakeSignal& s = Signal();
    const auto due = steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(at)));
    std::unique_lock lock(s.mutex);
    // The predicate ignores spurious wake-ups and decides the result at the deadline too.
    const bool woken = s.woken.wait_until(lock, due, [&s] { return s.pending; });
    s.pending = false;
    return woken;
}

}  // namespace engine::detail
