#include "sdk/core/TaskDelay.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/Clock.h"
#include "sdk/core/AsyncUtils.h"

namespace pivotra {

namespace {

// Clock steps are whole nanoseconds; the tolerance keeps a sum of frame steps that
// reaches the due time from falling a rounding error short of it.
constexpr double kTolerance = 1e-7;

struct Timer {
    double dueAt;
    CancellationToken token;
    TaskCompletionSource<> done;
};

struct Timers {
    std::mutex mutex;
    std::vector<Timer> pending;
    std::atomic<bool> armed{false};
};

Timers& Global() {
    static Timers timers;
    return timers;
}

void Arm();

// Once per frame while waits are pending: ends the due and the cancelled ones.
void Tick() {
    Timers& t = Global();
    const double now = engine::Clock::Current().MonotonicSeconds();
    std::vector<Timer> due;
    {
        std::lock_guard lock(t.mutex);
        const auto waiting = [now](const Timer& timer) {
            return timer.dueAt > now + kTolerance && !timer.token.IsCancellationRequested();
        };
        // Most frames end nothing: the stable partition would take a buffer for nothing.
        if (!std::all_of(t.pending.begin(), t.pending.end(), waiting)) {
            auto split = std::stable_partition(t.pending.begin(), t.pending.end(), waiting);
            std::move(split, t.pending.end(), std::back_inserter(due));
            t.pending.erase(split, t.pending.end());
        }
    }
    for (auto& timer : due) {
        if (timer.dueAt <= now + kTolerance)
            timer.done.TrySetResult();
        else
            timer.done.TrySetCanceled();
    }
    t.armed = false;
    bool more;
    {
        std::lock_guard lock(t.mutex);
        more = !t.pending.empty();
    }
    if (more) Arm();
}

void Arm() {
    if (Global().armed.exchange(true)) return;
    detail::PostToEngineThread(Tick, [] { Global().armed = false; });
}

}  // namespace

Task<> TaskDelay::Delay(std::int64_t milliseconds, CancellationToken token) {
    if (token.IsCancellationRequested()) return Task<>::FromCanceled();
    if (milliseconds <= 0) return Task<>::CompletedTask();
    Timer timer{engine::Clock::Current().MonotonicSeconds() + static_cast<double>(milliseconds) / 1000.0, token, {}};
    Task<> task = timer.done.GetTask();
    {
        std::lock_guard lock(Global().mutex);
        Global().pending.push_back(std::move(timer));
    }
    Arm();
    return task;
}

std::size_t TaskDelay::PendingCount() {
    std::lock_guard lock(Global().mutex);
    return Global().pending.size();
}

void TaskDelay::CancelAll() {
    std::vector<Timer> all;
    {
        std::lock_guard lock(Global().mutex);
        all.swap(Global().pending);
    }
    for (auto& timer : all) timer.done.TrySetCanceled();
}

}  // namespace pivotra
