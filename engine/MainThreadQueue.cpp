#include "engine/MainThreadQueue.h"

#include "engine/Wakeup.h"

#include <exception>
#include <limits>

#include "engine/Clock.h"

#include "engine/Console.h"

namespace engine {

void MainThreadQueue::Enqueue(std::function<void()> action) {
    if (!action) return;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(action));
    }
    detail::WakeEngine();
}

void MainThreadQueue::EnqueueAt(double at, std::function<void()> action) {
    if (!action) return;
    {
        std::lock_guard lock(mutex_);
        timed_.emplace(at, std::move(action));  // after those of the same time
    }
    // An engine at rest sleeps until the earliest time it knew of.
    detail::WakeEngine();
}

double MainThreadQueue::NextTimedAt() const {
    std::lock_guard lock(mutex_);
    return timed_.empty() ? std::numeric_limits<double>::infinity() : timed_.begin()->first;
}

std::size_t MainThreadQueue::Drain() {
    std::vector<Action> batch;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty() && timed_.empty()) return 0;
        batch.swap(pending_);
        pending_.swap(spare_);
        if (!timed_.empty()) {
            // The tolerance keeps a sum of frame steps that reaches the time from falling a
            // rounding error short of it.
            const double now = Clock::Current().MonotonicSeconds() + 1e-7;
            auto end = timed_.begin();
            for (; end != timed_.end() && end->first <= now; ++end) batch.push_back(std::move(end->second));
            timed_.erase(timed_.begin(), end);
        }
        if (batch.empty()) return 0;
    }
    for (Action& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Console::LogException(e);
        } catch (...) {
            Console::Write(LogType::Exception, "unknown exception in a queued action");
        }
        action = nullptr;  // release captures now, in order, on this thread
    }
    const std::size_t ran = batch.size();
    batch.clear();
    std::lock_guard lock(mutex_);
    if (spare_.capacity() < batch.capacity()) spare_.swap(batch);
    return ran;
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

std::vector<const std::type_info*> MainThreadQueue::PendingTypes() const {
    std::lock_guard lock(mutex_);
    std::vector<const std::type_info*> types;
    for (const Action& action : pending_) types.push_back(&action.target_type());
    return types;
}

void MainThreadQueue::Clear() {
    std::vector<Action> dropped;
    std::multimap<double, Action> timed;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(pending_);
        timed.swap(timed_);
    }
    // Captures are destroyed outside the lock: their destructors may enqueue.
}

MainThreadQueue& MainThreadQueue::Main() {
    // Never destroyed: work a pool thread posts after the last frame would otherwise be
    // dropped during static destruction, running cancellation handlers that log through
    // loggers already gone.
    static MainThreadQueue* const queue = new MainThreadQueue;
    return *queue;
}

}  // namespace engine
