#pragma once
// How the statistics loops use the thread pool. Each loop runs on pool threads and
// waits only through Idle, which hands the wait to the SDK's clocks or the HTTP client
// and comes back on a pool thread. While a loop runs between two waits it is counted,
// so a test can hold each frame until the statistics work has caught up with the
// virtual clock.

#include <atomic>
#include <exception>
#include <utility>

#include "sdk/core/AsyncUtils.h"
#include "sdk/core/Task.h"

namespace pivotra {

class NetStatTasks {
public:
    // Loops running on a thread right now (not waiting).
    static int RunningCount() { return running_.load(std::memory_order_acquire); }

    // Starts `loop` (a callable returning Task<>) on the pool, counted from this call.
    // The loop's first statement must be `NetStatTasks::Counted counted;`, which takes
    // the count over and gives it back when the loop ends.
    template <class F>
    static Task<> Start(F loop) {
        running_.fetch_add(1, std::memory_order_acq_rel);
        return AsyncUtils::RunAsync(std::move(loop));
    }

    struct Counted {
        Counted() = default;
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted&) = delete;
        ~Counted() { running_.fetch_sub(1, std::memory_order_acq_rel); }
    };

    // Awaits `wait` uncounted, then continues on a pool thread with its outcome.
    template <class T>
    static Task<T> Idle(Task<T> wait) {
        running_.fetch_sub(1, std::memory_order_acq_rel);
        std::exception_ptr error;
        if constexpr (std::is_void_v<T>) {
            try {
                co_await wait;
            } catch (...) {
                error = std::current_exception();
            }
            running_.fetch_add(1, std::memory_order_acq_rel);
            co_await AsyncUtils::SwitchToThreadPool();
            if (error) std::rethrow_exception(error);
        } else {
            std::optional<T> value;
            try {
                value.emplace(co_await wait);
            } catch (...) {
                error = std::current_exception();
            }
            running_.fetch_add(1, std::memory_order_acq_rel);
            co_await AsyncUtils::SwitchToThreadPool();
            if (error) std::rethrow_exception(error);
            co_return std::move(*value);
        }
    }

private:
    static inline std::atomic<int> running_{0};
};

}  // namespace pivotra
