/*
 * Carries work between the engine thread and the pool. Work posted through the detail functions is
 * wrapped so that it either runs or has its drop handler called; a hop resumes its coroutine from
 * both branches, and await_resume throws after a drop. RunOnEngineThread queues its action without
 * that wrapper, so an action dropped there gets no notice.
 */
#include "sdk/core/AsyncUtils.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <memory>
#include <thread>

#include "engine/Console.h"
#include "engine/MainThreadQueue.h"
#include "engine/ThreadPool.h"
#include "sdk/core/KTLogger.h"

namespace pivotra {

namespace {

IKTLogger& Logger() { return ClassLogger<"AsyncUtils">(); }

// Shared by every copy of a queued function: whichever copy is destroyed last without
// the work having run calls `drop`.
struct RunOrDrop {
    std::function<void()> run, drop;
    bool ran = false;
    ~RunOrDrop() {
        if (ran || !drop) return;
        try {
            drop();
        } catch (...) {
            // Dropping happens in destructors; nowhere to report to.
        }
    }
};

// The holder is shared because std::function may be copied: destroying one copy must not count as
// a drop while another can still run. The result is meant for a single call, which moves the work
// out.
std::function<void()> Wrap(std::function<void()> run, std::function<void()> drop) {
    auto holder = std::make_shared<RunOrDrop>();
    holder->run = std::move(run);
    holder->drop = std::move(drop);
    return [holder] {
        // Set before the work runs, so work that throws is not also dropped; for a hop that would
        // resume the coroutine twice.
        holder->ran = true;
        std::function<void()> run = std::move(holder->run);
        run();
    };
}

}  // namespace

namespace detail {

void PostToPool(std::function<void()> run, std::function<void()> onDrop) {
    engine::ThreadPool::Default().Post(Wrap(std::move(run), std::move(onDrop)));
}

void PostToEngineThread(std::function<void()> run, std::function<void()> onDrop) {
    engine::MainThreadQueue::Main().Enqueue(Wrap(std::move(run), std::move(onDrop)));
}

}  // namespace detail

bool AsyncUtils::IsInEngineThread() {
    const std::thread::id engineThread = engine::Console::EngineThread();
    if (engineThread == std::thread::id{}) {
        // With no engine thread known yet, the process's first thread counts: on Linux only its
        // thread id equals the process id. The answer is kept per thread, so the system calls run
        // once in each.
        thread_local const bool isFirstThread = ::syscall(SYS_gettid) == ::getpid();
        return isFirstThread;
    }
    return engineThread == std::this_thread::get_id();
}

void AsyncUtils::RunOnEngineThread(std::function<void()> action) {
    if (!action) return;
    if (IsInEngineThread()) {
        action();
        return;
    }
    engine::MainThreadQueue::Main().Enqueue([action = std::move(action)] {
        try {
            action();
        } catch (const std::exception& e) {
            if (Logger().canLogError()) Logger().Error(e);
        } catch (...) {
            if (Logger().canLogError()) Logger().Error("unknown exception in an engine-thread action");
        }
    });
}

// Nothing may touch `this` once the work is queued: it may already be resuming.
template <AsyncUtils::HopTo To>
void AsyncUtils::Hop<To>::Suspend(std::coroutine_handle<> h) {
    auto post = To == HopTo::EngineThread ? &detail::PostToEngineThread : &detail::PostToPool;
    post([h] { h.resume(); },
         [h, self = this] {
             // The coroutine is still suspended here, so the hop in its frame exists. The flag
             // goes first because await_resume reads it during resume.
             self->dropped = true;
             h.resume();
         });
}

template <AsyncUtils::HopTo To>
void AsyncUtils::Hop<To>::await_resume() const {
    if (dropped)
        throw OperationCanceledException(To == HopTo::EngineThread ? "the engine thread dropped the hop before it ran"
                                                                    : "the thread pool dropped the hop before it ran");
}

// The members are defined in this file, so both hops are instantiated here for other files to link
// against.
template struct AsyncUtils::Hop<AsyncUtils::HopTo::EngineThread>;
template struct AsyncUtils::Hop<AsyncUtils::HopTo::ThreadPool>;

}  // namespace pivotra
