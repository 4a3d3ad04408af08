#pragma once
// The bridge between the engine thread and the thread pool. Engine objects may be
// touched on the engine thread only; the SDK's network, file and log work runs on the
// pool (engine::ThreadPool::Default) and comes back through the engine's main-thread
// queue, which the engine drains once per frame.
//
// Hops: inside a task coroutine, `co_await AsyncUtils::SwitchToEngineThread()` resumes
// in the next drain of the main queue, `co_await AsyncUtils::SwitchToThreadPool()` on a
// pool worker. A hop whose queue drops it (cleared, or a stopped pool) resumes where it
// is dropped with an OperationCanceledException, so its task ends cancelled instead of
// never.

#include <concepts>
#include <coroutine>
#include <functional>
#include <type_traits>
#include <utility>

#include "sdk/core/Task.h"
#include "sdk/core/TaskExtensions.h"

namespace pivotra {

namespace detail {
template <class X>
struct TaskValue {
    using type = X;
    static constexpr bool isTask = false;
};
template <class U>
struct TaskValue<Task<U>> {
    using type = U;
    static constexpr bool isTask = true;
};

// Runs `run` on a pool worker, or `onDrop` where the pool drops it unrun.
void PostToPool(std::function<void()> run, std::function<void()> onDrop);
// Runs `run` in the next drain of the main queue, or `onDrop` where it is dropped.
void PostToEngineThread(std::function<void()> run, std::function<void()> onDrop);
}  // namespace detail

class AsyncUtils {
public:
    // True on the engine thread: the thread of the running engine, else the process's
    // first thread. One comparison; call it freely.
    static bool IsInEngineThread();

    // On the engine thread the action runs at once, before this returns; elsewhere it
    // is queued for the engine thread's next drain, after the actions queued before
    // it. A queued action's exception is logged at error level.
    static void RunOnEngineThread(std::function<void()> action);

    // Starts `work` on the pool and returns its task, with CaptureErrors attached.
    // `work` returns nothing, a value, or a task (whose outcome the returned task
    // takes). A token cancelled before the work starts ends the task cancelled without
    // running it; work may also poll the token and throw OperationCanceledException.
    template <class F>
    static auto RunAsync(F work, CancellationToken token = {});

    // Only task coroutines hop; a per-frame routine must stay on the engine thread.
    enum class HopTo { EngineThread, ThreadPool };
    template <HopTo To>
    struct Hop {
        bool await_ready() const noexcept { return false; }
        template <class P>
            requires std::derived_from<P, detail::TaskPromiseBase>
        void await_suspend(std::coroutine_handle<P> h) {
            Suspend(h);
        }
        void await_resume() const;
        void Suspend(std::coroutine_handle<> h);
        bool dropped = false;
    };
    using EngineThreadHop = Hop<HopTo::EngineThread>;
    using ThreadPoolHop = Hop<HopTo::ThreadPool>;
    static EngineThreadHop SwitchToEngineThread() { return {}; }
    static ThreadPoolHop SwitchToThreadPool() { return {}; }

    // From a pool thread: runs `action` on the engine thread, then returns to the pool;
    // the task ends there. An action that throws faults the task, which then ends on
    // the engine thread.
    template <class F>
        requires std::is_void_v<std::invoke_result_t<F&>>
    static Task<> BgThreadRunOnEngineThreadTemporarily(F action) {
        co_await SwitchToEngineThread();
        action();
        co_await SwitchToThreadPool();
    }

    // From a pool thread: calls `func` on the engine thread, awaits the task it returns,
    // returns to the pool and ends with that task's value. A fault anywhere faults it.
    template <class F>
        requires detail::TaskValue<std::invoke_result_t<F&>>::isTask
    static std::invoke_result_t<F&> BgThreadRunOnEngineThreadTemporarily(F func) {
        using V = typename detail::TaskValue<std::invoke_result_t<F&>>::type;
        co_await SwitchToEngineThread();
        if constexpr (std::is_void_v<V>) {
            co_await func();
            co_await SwitchToThreadPool();
        } else {
            V value = co_await func();
            co_await SwitchToThreadPool();
            co_return value;
        }
    }

    template <class F>
        requires std::is_same_v<std::invoke_result_t<F&>, Task<>>
    static Task<> RunOnEngineThreadFromBackgroundAsync(F fun) {
        co_await SwitchToEngineThread();
        co_await fun();
        co_await SwitchToThreadPool();
    }
};

template <class F>
auto AsyncUtils::RunAsync(F work, CancellationToken token) {
    using R = std::invoke_result_t<F&>;
    using V = typename detail::TaskValue<R>::type;
    TaskCompletionSource<V> source;
    Task<V> task = source.GetTask();
    detail::PostToPool(
        [source, work = std::move(work), token]() mutable {
            if (token.IsCancellationRequested()) {
                source.TrySetCanceled();
                return;
            }
            try {
                if constexpr (detail::TaskValue<R>::isTask) {
                    R inner = work();
                    if (!inner.valid()) throw std::logic_error("RunAsync work returned an empty task");
                    inner.OnCompleted([source, inner] {
                        if (auto error = inner.Exception())
                            source.TrySetException(error);
                        else if constexpr (std::is_void_v<V>)
                            source.TrySetResult();
                        else
                            source.TrySetResult(inner.Result());
                    });
                } else if constexpr (std::is_void_v<R>) {
                    work();
                    source.TrySetResult();
                } else {
                    source.TrySetResult(work());
                }
            } catch (...) {
                source.TrySetException(std::current_exception());
            }
        },
        [source] { source.TrySetCanceled(); });
    TaskExtensions::CaptureErrors(task);
    return task;
}

}  // namespace pivotra
