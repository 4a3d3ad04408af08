#pragma once
// The SDK's asynchronous model: a Task is the shared outcome of work that ends later
// (a value, a fault or a cancellation), and a coroutine returning Task<T> is such work.
//
//   Task<int> CountLines(std::string path) {
//       co_await AsyncUtils::SwitchToThreadPool();   // read on a worker
//       int n = ...;
//       co_await AsyncUtils::SwitchToEngineThread(); // touch engine objects
//       co_return n;
//   }
//
// Rules:
// - A coroutine task starts at once, on the caller's thread, up to its first wait.
// - Awaiting a task resumes on the thread that ended it; code that needs a particular
//   thread says so with the hops of AsyncUtils.
// - An OperationCanceledException ending a task makes it cancelled; any other exception
//   makes it faulted. Awaiting either rethrows the exception.
// - Values are copied to each awaiter, so several may await one task.
// - Tasks are awaited from task coroutines; a per-frame routine waits for one through
//   TaskExtensions::AsIEnumerator instead (never resuming it on another thread).

#include <atomic>
#include <concepts>
#include <condition_variable>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace pivotra {

class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

// A flag that work polls to learn that its result is no longer wanted.
class CancellationToken {
public:
    // A token that is never cancelled.
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return flag_ && flag_->load(std::memory_order_acquire); }
    bool CanBeCanceled() const { return flag_ != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<const std::atomic<bool>> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<const std::atomic<bool>> flag_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    // The timed waits a token holds (TaskDelay) are told, so they end cancelled in the
    // next drain instead of being looked at every frame.
    void Cancel();
    bool IsCancellationRequested() const { return flag_->load(std::memory_order_acquire); }
    CancellationToken Token() const { return CancellationToken(flag_); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

const char* ToString(TaskStatus status);

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace detail {

// Always owned by std::shared_ptr (make_shared), so ending a task can keep its state
// alive until the waiters are woken, whoever drops the last handle meanwhile.
class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    TaskStatus status() const { return status_.load(std::memory_order_acquire); }
    bool IsCompleted() const { return status() != TaskStatus::Running; }
    // The fault or cancellation; null before the end and after a success.
    std::exception_ptr exception() const {
        std::lock_guard lock(mutex_);
        return error_;
    }
    void Wait() const;
    // Runs `continuation` once the task has ended: at once on this thread when it has,
    // else on the thread that ends it. A continuation's exception is logged.
    void OnCompleted(std::function<void()> continuation);
    // As OnCompleted, but returns false without keeping the continuation when the
    // task has already ended.
    bool AddContinuationIfRunning(std::function<void()> continuation);
    // Ends with a fault, or a cancellation when `error` is an OperationCanceledException.
    bool TryFail(std::exception_ptr error);
    bool TryCancel(std::exception_ptr error = {});

protected:
    // Called with the lock held before the status changes: stores the value.
    template <class Store>
    bool TryFinish(TaskStatus status, std::exception_ptr error, Store&& store) {
        const std::shared_ptr<TaskStateBase> self = shared_from_this();
        std::vector<std::function<void()>> run;
        {
            std::lock_guard lock(mutex_);
            if (status_.load(std::memory_order_relaxed) != TaskStatus::Running) return false;
            store();
            error_ = std::move(error);
            status_.store(status, std::memory_order_release);
            run.swap(continuations_);
        }
        done_.notify_all();
        RunContinuations(run);
        return true;
    }
    static void RunContinuations(std::vector<std::function<void()>>& run);

    mutable std::mutex mutex_;
    mutable std::condition_variable done_;
    std::atomic<TaskStatus> status_{TaskStatus::Running};
    std::exception_ptr error_;
    std::vector<std::function<void()>> continuations_;
};

template <class T>
class TaskState : public TaskStateBase {
public:
    bool TrySetResult(T value) {
        return TryFinish(TaskStatus::RanToCompletion, {}, [&] { value_.emplace(std::move(value)); });
    }
    // Valid once the task ran to completion.
    const T& value() const { return *value_; }

private:
    std::optional<T> value_;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
    bool TrySetResult() {
        return TryFinish(TaskStatus::RanToCompletion, {}, [] {});
    }
};

struct TaskPromiseBase {};

template <class T>
struct TaskPromise;

}  // namespace detail

template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using value_type = T;

    // An empty task handle; valid() is false.
    Task() = default;

    bool valid() const { return state_ != nullptr; }
    TaskStatus Status() const { return state_->status(); }
    bool IsCompleted() const { return state_->IsCompleted(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    std::exception_ptr Exception() const { return state_->exception(); }

    // Blocks the calling thread until the task has ended. Never call it on the engine
    // thread for work that needs the engine thread to go on.
    void Wait() const { state_->Wait(); }
    // Waits, then returns the value or rethrows the fault or cancellation.
    decltype(auto) Result() const {
        Wait();
        if (auto error = Exception()) std::rethrow_exception(error);
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(state_->value());
    }

    void OnCompleted(std::function<void()> continuation) const { state_->OnCompleted(std::move(continuation)); }

    static Task FromException(std::exception_ptr error) {
        Task t(std::make_shared<detail::TaskState<T>>());
        t.state_->TryFail(std::move(error));
        return t;
    }
    static Task FromCanceled() {
        Task t(std::make_shared<detail::TaskState<T>>());
        t.state_->TryCancel();
        return t;
    }
    template <class U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value) {
        Task t(std::make_shared<detail::TaskState<T>>());
        t.state_->TrySetResult(std::move(value));
        return t;
    }
    static Task CompletedTask()
        requires std::is_void_v<T>
    {
        Task t(std::make_shared<detail::TaskState<T>>());
        t.state_->TrySetResult();
        return t;
    }

    // Awaiting from a task coroutine.
    bool await_ready() const noexcept { return state_->IsCompleted(); }
    template <class P>
        requires std::derived_from<P, detail::TaskPromiseBase>
    bool await_suspend(std::coroutine_handle<P> h) const {
        return state_->AddContinuationIfRunning([h] { h.resume(); });
    }
    T await_resume() const {
        if (auto error = Exception()) std::rethrow_exception(error);
        if constexpr (!std::is_void_v<T>) return state_->value();
    }

private:
    friend struct detail::TaskPromise<T>;
    friend class TaskCompletionSource<T>;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TaskState<T>> state_;
};

// The producer side of a task that is ended by hand (a callback, another thread).
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(state_); }

    template <class... V>
    bool TrySetResult(V&&... value) const {
        return state_->TrySetResult(std::forward<V>(value)...);
    }
    bool TrySetException(std::exception_ptr error) const { return state_->TryFail(std::move(error)); }
    bool TrySetCanceled() const { return state_->TryCancel(); }

    // As the Try forms, but a task that has already ended is a programming error.
    template <class... V>
    void SetResult(V&&... value) const {
        if (!TrySetResult(std::forward<V>(value)...)) AlreadyCompleted();
    }
    void SetException(std::exception_ptr error) const {
        if (!TrySetException(std::move(error))) AlreadyCompleted();
    }
    void SetCanceled() const {
        if (!TrySetCanceled()) AlreadyCompleted();
    }

private:
    [[noreturn]] static void AlreadyCompleted() {
        throw std::logic_error("An attempt was made to transition a task to a final state when it had already completed.");
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {

template <class T>
struct TaskPromiseStorage {
    std::optional<T> result;
    void return_value(T value) { result.emplace(std::move(value)); }
};
template <>
struct TaskPromiseStorage<void> {
    void return_void() noexcept {}
};

template <class T>
struct TaskPromise : TaskPromiseBase, TaskPromiseStorage<T> {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::exception_ptr error;

    Task<T> get_return_object() { return Task<T>(state); }
    std::suspend_never initial_suspend() noexcept { return {}; }

    // The outcome is published after the frame is gone, so continuations that run
    // inline never see this coroutine's locals alive.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<TaskPromise> h) noexcept {
            TaskPromise& p = h.promise();
            std::shared_ptr<TaskState<T>> state = std::move(p.state);
            std::exception_ptr error = std::move(p.error);
            if (error) {
                h.destroy();
                state->TryFail(std::move(error));
                return;
            }
            if constexpr (std::is_void_v<T>) {
                h.destroy();
                state->TrySetResult();
            } else {
                T value = std::move(*p.result);
                h.destroy();
                state->TrySetResult(std::move(value));
            }
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

}  // namespace detail

}  // namespace pivotra
