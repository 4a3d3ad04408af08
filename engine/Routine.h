#pragma once
// Resumable routines: C++20 coroutines driven by the frame loop.
//
//   engine::Routine Blink(Light& l) {
//       for (;;) { l.Toggle(); co_await engine::Seconds{0.5}; }
//   }
//   handle = component->StartRoutine(Blink(light));
//
// Rules:
// - The first step runs inside StartRoutine, up to the first wait.
// - Every wait suspends at least until the next frame's routine step, except
//   EndOfFrame (this frame's end, or the next one's when already there) and a nested
//   routine, whose first step runs at once; a parent resumes in the same step its
//   child finishes.
// - A routine ends with its host: when the host is destroyed, when StopRoutine or
//   StopAllRoutines is called, and, for a component host, when its object becomes
//   inactive (disabling only the component does not stop them).
// - An exception escaping a nested routine is rethrown at the parent's co_await; one
//   escaping the outermost routine ends it and is logged, and the frame goes on.
// - Anything with `bool keepWaiting()` can be awaited; it is polled once per frame.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class RoutineHost;
struct RoutineState;

template <class T>
concept Waitable = requires(T& t) {
    { t.keepWaiting() } -> std::convertible_to<bool>;
};

namespace detail {
enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Poll };
// Records what the routine's innermost step waits for; read by the scheduler.
void SetWait(RoutineState* state, WaitKind kind, double value, std::function<bool()> keepWaiting = {});
}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct PollAwaiter {
        std::function<bool()> keepWaiting;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // Waitables are polled by reference; the awaited object must outlive the wait,
        // which a temporary in the co_await expression does.
        template <class T>
        decltype(auto) await_transform(T&& t) {
            using U = std::remove_cvref_t<T>;
            if constexpr (Waitable<U>) {
                return PollAwaiter{[p = &t] { return static_cast<bool>(p->keepWaiting()); }};
            } else if constexpr (requires { { *t } -> Waitable; }) {
                // Shared or owning pointers to waitables keep their object alive.
                return PollAwaiter{[p = U(t)] { return p && static_cast<bool>(p->keepWaiting()); }};
            } else {
                return std::forward<T>(t);
            }
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a nested routine of the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Waits. `co_await engine::NextFrame{}` and so on.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Game (scaled) seconds.
struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Unscaled real seconds since start-up, unaffected by the time scale.
struct RealSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once the predicate is true (Until) or false (While), polled once per frame.
// Constructed rather than aggregates: GCC 12 destroys an aggregate temporary made in a
// co_await expression twice, and the predicate may own heap memory.
struct Until {
    template <class F>
        requires std::is_invocable_r_v<bool, F&>
    Until(F f) : predicate(std::move(f)) {}
    std::function<bool()> predicate;
    bool keepWaiting() const { return !predicate(); }
};
struct While {
    template <class F>
        requires std::is_invocable_r_v<bool, F&>
    While(F f) : predicate(std::move(f)) {}
    std::function<bool()> predicate;
    bool keepWaiting() const { return predicate(); }
};

// A started routine. Awaitable: waits until the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    void Stop();
    bool keepWaiting() const { return IsRunning(); }
    bool operator==(const RoutineHandle& o) const { return !state_.owner_before(o.state_) && !o.state_.owner_before(state_); }

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    std::weak_ptr<RoutineState> state_;
};

// Anything that runs routines. Routines started on a host end when it is destroyed.
class RoutineHost {
public:
    RoutineHost() = default;
    RoutineHost(const RoutineHost&) {}  // routines are not copied
    RoutineHost& operator=(const RoutineHost&) { return *this; }
    virtual ~RoutineHost();

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();
    int RunningRoutineCount() const { return running_; }

protected:
    // A host may refuse to start routines (a component whose object is inactive).
    virtual bool CanStartRoutine() const { return true; }

private:
    friend class RoutineScheduler;
    int running_ = 0;
};

}  // namespace engine
