/*
 * Checks on a live engine fixture how work moves between the engine thread and other threads, how
 * tasks end, and when delays end. The test body itself runs on the engine thread, so queued
 * actions wait until it runs a frame. Tasks that need such an action are therefore finished by
 * running frames, and blocking calls are kept for work that ends without the queue. Frames advance
 * the clock by 1/60 s in the delay tests, which lets them name the exact frame of each ending.
 */
#include "sdk/core/AsyncUtils.h"

#include <gmock/gmock.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <thread>

#include "engine/GameObject.h"
#include "engine/ThreadPool.h"
#include "sdk/core/TaskDelay.h"
#include "sdk/core/TaskExtensions.h"
#include "sdk/core/tests/SdkFixture.h"

namespace pivotra {
namespace {

using test::SdkTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AsyncUtilsTest : public SdkTest {
protected:
    // Runs frames instead of blocking in Wait(): a task whose continuation sits in the main queue
    // could not end while this thread is blocked.
    template <class T>
    void Finish(const Task<T>& task) {
        RunFramesUntil([&] { return task.IsCompleted(); });
    }
    // Keeps only error-level lines, so debug lines about cancellations do not disturb the counts.
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> out;
        for (const auto& l : output_->Lines())
            if (l.level == KTLogLevel::ERROR) out.push_back(l.text);
        return out;
    }
};

TEST_F(AsyncUtilsTest, EngineThreadIsTheEnginesAndNoPoolThread) {
    EXPECT_TRUE(AsyncUtils::IsInEngineThread());
    // Starts as true so that the check below fails unless the thread really wrote its answer;
    // join() makes the plain bool readable here.
    bool onPool = true;
    std::thread([&] { onPool = AsyncUtils::IsInEngineThread(); }).join();
    EXPECT_FALSE(onPool);
}

// The action queued first runs second: a call made on the engine thread bypasses the queue and
// does not drain what is waiting there.
TEST_F(AsyncUtilsTest, OnTheEngineThreadAnActionRunsBeforeReturning) {
    std::vector<int> order;
    engine::MainThreadQueue::Main().Enqueue([&] { order.push_back(1); });
    AsyncUtils::RunOnEngineThread([&] { order.push_back(2); });
    EXPECT_THAT(order, ElementsAre(2));
    engine().RunFrame();
    EXPECT_THAT(order, ElementsAre(2, 1));
}

TEST_F(AsyncUtilsTest, ActionsFromManyThreadsRunOnTheEngineThreadInEachProducersOrder) {
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    std::vector<std::pair<int, int>> ran;  // engine thread only
    std::atomic<bool> wrongThread{false};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                AsyncUtils::RunOnEngineThread([&, t, i] {
                    if (!AsyncUtils::IsInEngineThread()) wrongThread = true;
                    ran.emplace_back(t, i);
                });
        });
    // Joining first means that all 1600 actions are queued before the single frame that must run
    // them.
    for (auto& p : producers) p.join();
    EXPECT_TRUE(ran.empty()) << "queued actions wait for the drain";
    engine().RunFrame();
    ASSERT_EQ(ran.size(), std::size_t(kThreads * kEach));
    EXPECT_FALSE(wrongThread);
    // Each producer's next expected number, starting at 0. Producers may interleave freely, but a
    // number that is skipped, repeated or early within one producer fails.
    std::map<int, int> next;
    for (auto [t, i] : ran) EXPECT_EQ(i, next[t]++) << "producer " << t;
}

TEST_F(AsyncUtilsTest, AThrowingActionIsLoggedAndTheRestStillRun) {
    int after = 0;
    // Posted from another thread so that both actions go through the queue; here on the engine
    // thread they would run inline and the throw would not meet the drain.
    std::thread([&] {
        AsyncUtils::RunOnEngineThread([] { throw std::runtime_error("bad action"); });
        AsyncUtils::RunOnEngineThread([&] { ++after; });
    }).join();
    engine().RunFrame();
    EXPECT_EQ(after, 1);
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_THAT(ErrorLines()[0], HasSubstr("[Error][Pivotra][AsyncUtils]\nruntime_error:bad action"));
}

TEST_F(AsyncUtilsTest, RunAsyncReturnsTheWorksValue) {
    std::atomic<bool> onEngine{true};
    Task<int> task = AsyncUtils::RunAsync([&] {
        onEngine = AsyncUtils::IsInEngineThread();
        return 42;
    });
    // No frame has run, so the work must end without help from the main queue.
    EXPECT_EQ(task.Result(), 42);
    EXPECT_FALSE(onEngine);
    EXPECT_TRUE(lines().empty());
}

TEST_F(AsyncUtilsTest, RunAsyncOfThrowingWorkFaultsAndLogsOneError) {
    Task<> task = AsyncUtils::RunAsync([] { throw std::logic_error("no good"); });
    task.Wait();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::logic_error);
    // The log line is written by a completion callback, which may run after Wait() has returned;
    // hence the wait for the line itself.
    RunFramesUntil([&] { return ErrorLines().size() == 1; });
    EXPECT_THAT(ErrorLines()[0], HasSubstr("[Error][Pivotra][Task]\nlogic_error:no good"));
}

TEST_F(AsyncUtilsTest, RunAsyncWithACancelledTokenEndsCancelledWithOneDebugLine) {
    // Cancellations are logged at debug level, so the logger has to let that level through.
    KTLogger::SetLevel(KTLogLevel::DEBUG);
    CancellationTokenSource source;
    // Cancelled before the work is handed over, so the work must never start, as `ran` confirms.
    source.Cancel();
    std::atomic<bool> ran{false};
    Task<int> task = AsyncUtils::RunAsync([&] {
        ran = true;
        return 1;
    }, source.Token());
    task.Wait();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(ran);
    EXPECT_THROW(task.Result(), OperationCanceledException);
    RunFramesUntil([&] { return !lines().empty(); });
    EXPECT_THAT(lines(), ElementsAre(HasSubstr("[Debug][Pivotra][Task]\nOperationCanceledException:The operation was canceled.")));
    EXPECT_TRUE(ErrorLines().empty());
}

// Covers cancellation seen by running work, in contrast to a token cancelled beforehand: the
// exception thrown by the token must end the task as cancelled, not as faulted.
TEST_F(AsyncUtilsTest, WorkThatObservesCancellationEndsCancelled) {
    CancellationTokenSource source;
    TaskCompletionSource<> started;
    Task<> task = AsyncUtils::RunAsync([&, token = source.Token()] {
        started.SetResult();
        while (!token.IsCancellationRequested()) std::this_thread::yield();
        token.ThrowIfCancellationRequested();
    }, source.Token());
    // Without this wait the cancel could come before the work starts, and the loop would go
    // untested.
    started.GetTask().Wait();
    source.Cancel();
    task.Wait();
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(AsyncUtilsTest, RunAsyncOfWorkReturningATaskTakesThatTasksOutcome) {
    TaskCompletionSource<std::string> inner;
    Task<std::string> task = AsyncUtils::RunAsync([&] { return inner.GetTask(); });
    // Holds whether or not the pool has run the lambda yet, because the inner task has no outcome
    // so far.
    EXPECT_FALSE(task.IsCompleted());
    inner.SetResult("done");
    EXPECT_EQ(task.Result(), "done");

    Task<> failing = AsyncUtils::RunAsync([] { return Task<>::FromException(std::make_exception_ptr(std::runtime_error("x"))); });
    failing.Wait();
    EXPECT_TRUE(failing.IsFaulted());
    // Waits for the fault's log line too, which shows that an inner task's fault is logged like
    // one thrown by the work.
    RunFramesUntil([&] { return ErrorLines().size() == 1; });
}

// `where` is a reference kept across suspensions, so the caller's vector must outlive the task.
// The two writes happen on different threads but one after the other, so they need no lock.
Task<std::string> HopAround(std::vector<std::string>& where) {
    co_await AsyncUtils::SwitchToThreadPool();
    where.push_back(AsyncUtils::IsInEngineThread() ? "engine" : "pool");
    co_await AsyncUtils::SwitchToEngineThread();
    where.push_back(AsyncUtils::IsInEngineThread() ? "engine" : "pool");
    co_return "back";
}

TEST_F(AsyncUtilsTest, CoroutineTasksHopBetweenThreads) {
    std::vector<std::string> where;
    Task<std::string> task = HopAround(where);
    // The second hop resumes from the main queue and so needs a frame.
    Finish(task);
    EXPECT_EQ(task.Result(), "back");
    EXPECT_THAT(where, ElementsAre("pool", "engine"));
}

// co_await binds tighter than +, so this adds 1 to the awaited value. The task is taken by value,
// which keeps it alive in the coroutine's frame.
Task<int> AddOne(Task<int> inner) { co_return co_await inner + 1; }

TEST_F(AsyncUtilsTest, AwaitingATaskGivesItsValueOrRethrows) {
    TaskCompletionSource<int> source;
    Task<int> task = AddOne(source.GetTask());
    EXPECT_FALSE(task.IsCompleted());
    source.SetResult(41);
    // The value arrives without a frame: ending the source resumes the waiting coroutine, and 41 +
    // 1 gives 42.
    EXPECT_EQ(task.Result(), 42);

    Task<int> failed = AddOne(Task<int>::FromException(std::make_exception_ptr(std::out_of_range("r"))));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), std::out_of_range);
    EXPECT_THROW(source.SetResult(1), std::logic_error) << "a task ends once";
}

TEST_F(AsyncUtilsTest, TemporaryEngineHopRunsTheActionThereAndEndsOnThePool) {
    std::atomic<bool> actionOnEngine{false};
    std::atomic<bool> endedOnPool{false};
    Task<> task = AsyncUtils::RunAsync([&] {
        return AsyncUtils::BgThreadRunOnEngineThreadTemporarily([&] { actionOnEngine = AsyncUtils::IsInEngineThread(); });
    });
    // Registered in time: the task cannot end before the engine action runs, and that needs a
    // frame, which only Finish() below starts.
    task.OnCompleted([&] { endedOnPool = !AsyncUtils::IsInEngineThread(); });
    Finish(task);
    task.Wait();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(actionOnEngine);
    // The callback may still be running on the pool when the task reads as completed. Waiting for
    // its flag also keeps the captured locals alive until it has written.
    RunFramesUntil([&] { return endedOnPool.load(); });
}

TEST_F(AsyncUtilsTest, TemporaryEngineHopWithAThrowingActionFaultsOnTheEngineThread) {
    // Carries the hop's own task out of the pool work, so the test observes where that task ends
    // and not where the outer one does.
    TaskCompletionSource<Task<>> started;
    AsyncUtils::RunAsync([&] {
        started.SetResult(AsyncUtils::BgThreadRunOnEngineThreadTemporarily([] { throw std::runtime_error("on engine"); }));
    });
    // Blocking is fine here, since the pool work only starts the hop. No frame has run yet, so the
    // callback below is attached before the task can end.
    Task<> inner = started.GetTask().Result();
    bool endedOnEngine = false;
    inner.OnCompleted([&] { endedOnEngine = AsyncUtils::IsInEngineThread(); });
    Finish(inner);
    EXPECT_TRUE(inner.IsFaulted());
    EXPECT_TRUE(endedOnEngine);
}

TEST_F(AsyncUtilsTest, TemporaryEngineHopForATaskPassesItsValueBack) {
    Task<int> task = AsyncUtils::RunAsync([] {
        return AsyncUtils::BgThreadRunOnEngineThreadTemporarily([]() -> Task<int> {
            // The value tells the thread: 7 if the coroutine body ran on the engine thread, -1 if
            // elsewhere.
            co_return AsyncUtils::IsInEngineThread() ? 7 : -1;
        });
    });
    Finish(task);
    EXPECT_EQ(task.Result(), 7);

    // A plain bool is enough, as the write happens in a drain on this same thread.
    bool ran = false;
    Task<> plain = AsyncUtils::RunAsync([&] {
        return AsyncUtils::RunOnEngineThreadFromBackgroundAsync([&]() -> Task<> {
            ran = AsyncUtils::IsInEngineThread();
            co_return;
        });
    });
    Finish(plain);
    plain.Wait();
    EXPECT_TRUE(plain.IsCompletedSuccessfully());
    EXPECT_TRUE(ran);
}

TEST_F(AsyncUtilsTest, AHopDroppedByItsQueueEndsTheTaskCancelled) {
    // The switch suspends even though the caller is already on the engine thread, leaving the
    // continuation in the queue. The lambda captures nothing, so the coroutine does not depend on
    // the temporary closure.
    Task<> task = []() -> Task<> { co_await AsyncUtils::SwitchToEngineThread(); }();
    EXPECT_FALSE(task.IsCompleted());
    // Dropping the continuation must end the task; otherwise anyone awaiting it would wait
    // forever.
    engine::MainThreadQueue::Main().Clear();
    EXPECT_TRUE(task.IsCanceled());
}

// Unlike CaptureErrors, the fault is not swallowed: it comes up unhandled on the engine
// thread, where the frame's queue reports it.
TEST_F(AsyncUtilsTest, WrapErrorsLetsTheFaultSurfaceOnTheEngineThread) {
    TaskCompletionSource<> failing;
    TaskExtensions::WrapErrors(failing.GetTask());
    TaskCompletionSource<> fine;
    // A task that succeeds has no exception to surface, so only one error is expected below.
    TaskExtensions::WrapErrors(fine.GetTask());
    errors_.clear();
    failing.SetException(std::make_exception_ptr(std::runtime_error("surfaced fault")));
    fine.SetResult();
    EXPECT_TRUE(errors_.empty()) << "nothing before the engine thread's turn";
    engine().RunFrames(1);
    EXPECT_THAT(errors_, ElementsAre(HasSubstr("surfaced fault")));
}

// A child's exit code, whether it is still running or already gone when asked; a pid
// that is no child faults the task.
TEST_F(AsyncUtilsTest, TheProcessAwaiterGivesTheExitCode) {
    auto spawn = [](const char* script) {
        pid_t pid = -1;
        const char* argv[] = {"/bin/sh", "-c", script, nullptr};
        EXPECT_EQ(::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
        return pid;
    };
    Task<std::int32_t> running = TaskExtensions::GetAwaiter(spawn("sleep 0.2; exit 3"));
    Task<std::int32_t> quick = TaskExtensions::GetAwaiter(spawn("exit 0"));
    // The shell expands $$ to its own process id and kills itself, which gives the ending by
    // signal.
    Task<std::int32_t> killed = TaskExtensions::GetAwaiter(spawn("kill -9 $$"));
    EXPECT_EQ(quick.Result(), 0);
    EXPECT_EQ(killed.Result(), 128 + 9);
    EXPECT_EQ(running.Result(), 3);
    // Process 1 is not a child of the test, so waitpid fails and the awaiter reports an exception
    // instead of a code.
    Task<std::int32_t> stranger = TaskExtensions::GetAwaiter(1);
    stranger.Wait();
    EXPECT_TRUE(stranger.IsFaulted());
}

// Goes through four cases: a task already ended, one that ends with a value, one that faults and
// one that is cancelled.
TEST_F(AsyncUtilsTest, AsIEnumeratorWaitsFramesAndRethrowsFaults) {
    struct Host : engine::Component {};
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();

    auto handle = host->StartRoutine(TaskExtensions::AsIEnumerator(Task<>::CompletedTask()));
    EXPECT_FALSE(handle.IsRunning()) << "a finished task ends the routine in its first step";

    TaskCompletionSource<int> source;
    handle = host->StartRoutine(TaskExtensions::AsIEnumerator(source.GetTask()));
    engine().RunFrames(3);
    EXPECT_TRUE(handle.IsRunning());
    source.SetResult(5);
    engine().RunFrames(2);
    EXPECT_FALSE(handle.IsRunning());

    TaskCompletionSource<> failing;
    handle = host->StartRoutine(TaskExtensions::AsIEnumerator(failing.GetTask()));
    failing.SetException(std::make_exception_ptr(std::runtime_error("routine fault")));
    // Leaves only errors from the frames below to be compared.
    errors_.clear();
    engine().RunFrames(2);  // a wait begun between frames ends in the second frame
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_THAT(errors_, ElementsAre(HasSubstr("routine fault")));

    TaskCompletionSource<> cancelled;
    handle = host->StartRoutine(TaskExtensions::AsIEnumerator(cancelled.GetTask()));
    cancelled.SetCanceled();
    errors_.clear();
    engine().RunFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(errors_.empty()) << "a cancelled task ends the routine quietly";
}

// Waits end in the drain of the first frame at or after their time, those of one frame
// in the order they were made; a cancelled one ends cancelled in the next drain and the
// others keep their places.
TEST_F(AsyncUtilsTest, DelaysEndAtTheirFramesInTheOrderTheyWereMade) {
    CancellationTokenSource cancel;
    std::vector<std::string> ended;
    struct Wait {
        const char* name;
        std::int64_t milliseconds;
        bool cancellable;
    };
    // Made out of due order, so that ordering by time and ordering by creation can be told apart.
    // The two 100 ms waits share a frame, and the cancelled one sits between them to show that its
    // removal does not swap them.
    const std::vector<Wait> waits = {
        {"late", 100, false}, {"first", 20, false}, {"cancelled", 1000, true}, {"late too", 100, false}};
    std::vector<Task<>> tasks;
    for (const Wait& w : waits) {
        tasks.push_back(TaskDelay::Delay(w.milliseconds, w.cancellable ? cancel.Token() : CancellationToken{}));
        // The name is copied into the callback, while `ended` is a reference and must outlive the
        // waits.
        tasks.back().OnCompleted([&ended, name = std::string(w.name)] { ended.push_back(name); });
    }
    ASSERT_EQ(TaskDelay::PendingCount(), 4u);

    engine().RunFrame();  // 1/60 s: nothing is due yet
    EXPECT_TRUE(ended.empty());
    engine().RunFrame();  // 2/60 s passes 20 ms
    EXPECT_THAT(ended, ElementsAre("first"));
    EXPECT_TRUE(tasks[1].IsCompletedSuccessfully());

    // Only sets the flag and queues a tick; the wait stays pending until the next frame's drain
    // ends it.
    cancel.Cancel();
    engine().RunFrame();
    EXPECT_THAT(ended, ElementsAre("first", "cancelled"));
    EXPECT_TRUE(tasks[2].IsCanceled());
    EXPECT_EQ(TaskDelay::PendingCount(), 2u);

    engine().RunFrames(2);  // 5/60 s
    EXPECT_EQ(ended.size(), 2u);
    // Six steps of 1/60 s land on 100 ms itself, where the timer's tolerance absorbs a rounding
    // error in the sum.
    engine().RunFrame();  // 6/60 s reaches 100 ms
    EXPECT_THAT(ended, ElementsAre("first", "cancelled", "late", "late too"));
    EXPECT_EQ(TaskDelay::PendingCount(), 0u);
}

// A wait keeps no frame due before its time, the engine's real clock sleeps through
// them; a cancel makes the next frame due, which ends it.
TEST_F(AsyncUtilsTest, PendingDelaysLeaveTheFramesBeforeThemAtRest) {
    CancellationTokenSource cancel;
    Task<> plain = TaskDelay::Delay(100);
    Task<> cancelled = TaskDelay::Delay(1000, cancel.Token());
    engine().RunFrame();  // 1/60 s
    EXPECT_EQ(engine().DueAtRest(), std::vector<std::string>{});
    EXPECT_EQ(engine().FramesAtRest(), 4) << "the frames before the one that reaches 100 ms";
    engine().RunFrames(4);
    EXPECT_FALSE(plain.IsCompleted());
    engine().RunFrame();
    EXPECT_TRUE(plain.IsCompletedSuccessfully());
    // Ending the first wait queued a tick for the one due at 1000 ms. That is frame 60, so after
    // frame 6 there are 53 frames with nothing to do.
    EXPECT_GT(engine().FramesAtRest(), 50);

    cancel.Cancel();
    // The cancel's tick is queued without a time, so the very next frame has work.
    EXPECT_EQ(engine().FramesAtRest(), 0);
    engine().RunFrame();
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_EQ(TaskDelay::PendingCount(), 0u);
    // The tick queued for the cancelled wait's time still comes, and finds nothing.
    EXPECT_GT(engine().FramesAtRest(), 50);
}

}  // namespace
}  // namespace pivotra
