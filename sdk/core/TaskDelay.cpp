#include "sdk/core/TaskDelay.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Clock.h"
#include "engine/MainThreadQueue.h"

namespace pivotra {

namespace {

// Clock steps are whole nanoseconds; the tolerance keeps a sum of frame steps that
// reaches the due time from falling a rounding error short of it.
constexpr double kTolerance = 1e-7;
constexpr double kNone = std::numeric_limits<double>::infinity();

struct Timer {
    double dueAt;
    CancellationToken token;
    TaskCompletionSource<> done;
};

// The pending waits, and the tick queued for the earliest of them: a timed action of the
// main queue, so no frame looks at a wait before its time. A cancel queues a tick for the
// next drain.
struct Timers {
    std::mutex mutex;
    std::vector<Timer> pending;
    double armedAt = kNone;  // the queued tick's time; kNone when none is queued
    bool cancelQueued = false;
    bool anyCancelable = false;  // a pending wait's token can be cancelled
};

Timers& Global() {
    // Never destroyed: a token may be cancelled by a destructor at the process's exit.
    static Timers* const timers = new Timers;
    return *timers;
}

void Arm();

// Ends the due and the cancelled waits.
void EndDue() {
    Timers& t = Global();
    const double now = engine::Clock::Current().MonotonicSeconds();
    std::vector<Timer> due;
    {
        std::lock_guard lock(t.mutex);
        const auto waiting = [now](const Timer& timer) {
            return timer.dueAt > now + kTolerance && !timer.token.IsCancellationRequested();
        };
        if (!std::all_of(t.pending.begin(), t.pending.end(), waiting)) {
            auto split = std::stable_partition(t.pending.begin(), t.pending.end(), waiting);
            std::move(split, t.pending.end(), std::back_inserter(due));
            t.pending.erase(split, t.pending.end());
        }
        t.anyCancelable = std::any_of(t.pending.begin(), t.pending.end(),
                                      [](const Timer& timer) { return timer.token.CanBeCanceled(); });
    }
    for (auto& timer : due) {
        if (timer.dueAt <= now + kTolerance)
            timer.done.TrySetResult();
        else
            timer.done.TrySetCanceled();
    }
    Arm();
}

// A queued tick: for the earliest wait's time, or for a cancel. Run or dropped (the queue
// cleared), it is no longer queued.
class Tick {
public:
    Tick(double at, bool cancel) : at_(at), cancel_(cancel) {}
    Tick(const Tick&) = delete;
    Tick& operator=(const Tick&) = delete;
    ~Tick() {
        if (!ran_) Forget();
    }
    void Run() {
        ran_ = true;
        Forget();
        EndDue();
    }
    static void Queue(double at, bool cancel) {
        auto tick = std::make_shared<Tick>(at, cancel);
        auto run = [tick] { tick->Run(); };
        if (cancel)
            engine::MainThreadQueue::Main().Enqueue(std::move(run));
        else
            engine::MainThreadQueue::Main().EnqueueAt(at, std::move(run));
    }

private:
    void Forget() const {
        Timers& t = Global();
        std::lock_guard lock(t.mutex);
        if (cancel_)
            t.cancelQueued = false;
        else if (t.armedAt == at_)
            t.armedAt = kNone;
    }
    double at_;
    bool cancel_;
    bool ran_ = false;
};

// For the next drain, as a wait's time would end it there; one at a time. A cancel and a
// wait's filing both hold the lock, so one of them sees the other.
void QueueCancel() {
    Timers& t = Global();
    {
        std::lock_guard lock(t.mutex);
        if (!t.anyCancelable || t.cancelQueued) return;
        t.cancelQueued = true;
    }
    Tick::Queue(0, true);
}

// Queues a tick for the earliest wait unless one at or before it is queued.
void Arm() {
    Timers& t = Global();
    double at;
    {
        std::lock_guard lock(t.mutex);
        if (t.pending.empty()) return;
        at = std::min_element(t.pending.begin(), t.pending.end(),
                              [](const Timer& a, const Timer& b) { return a.dueAt < b.dueAt; })
                 ->dueAt;
        if (t.armedAt <= at) return;
        t.armedAt = at;
    }
    Tick::Queue(at, false);
}

}  // namespace

void CancellationTokenSource::Cancel() {
    flag_->store(true, std::memory_order_release);
    QueueCancel();
}

Task<> TaskDelay::Delay(std::int64_t milliseconds, CancellationToken token) {
    if (token.IsCancellationRequested()) return Task<>::FromCanceled();
    if (milliseconds <= 0) return Task<>::CompletedTask();
    Timer timer{engine::Clock::Current().MonotonicSeconds() + static_cast<double>(milliseconds) / 1000.0, token, {}};
    Task<> task = timer.done.GetTask();
    {
        std::lock_guard lock(Global().mutex);
        if (token.CanBeCanceled()) Global().anyCancelable = true;
        Global().pending.push_back(std::move(timer));
    }
    // A cancel between the test above and the wait's filing found no wait to tell.
    if (token.IsCancellationRequested()) QueueCancel();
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
        Global().anyCancelable = false;
    }
    for (auto& timer : all) timer.done.TrySetCanceled();
}

}  // namespace pivotra
