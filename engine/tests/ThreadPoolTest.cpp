/*
 * Checks how the pool treats tasks over its life: Join finishes what was posted, while Stop drops
 * what has not begun, and both make later posts return false. Tasks report through atomics,
 * promises or a MainThreadQueue, and each test waits on Join or a future before it reads the
 * outcome.
 */
#include "engine/ThreadPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "engine/Console.h"
#include "engine/MainThreadQueue.h"
#include "engine/tests/ResetFixture.h"

namespace engine {
namespace {

using ThreadPoolTest = test::ResetTest<Console>;

TEST_F(ThreadPoolTest, JoinWaitsForEveryTaskAndTheTasksTheyPost) {
    ThreadPool pool(4);
    EXPECT_EQ(4u, pool.threadCount());
    std::atomic<int> done{0};
    // Each of the 100 tasks posts one more, possibly while Join is already waiting, so 200 shows
    // that Join counts those too.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(pool.Post([&] {
            done.fetch_add(1);
            pool.Post([&] { done.fetch_add(1); });
        }));
    pool.Join();
    EXPECT_EQ(200, done.load());
    EXPECT_FALSE(pool.Post([&] { done.fetch_add(1); }));
    pool.Join();  // a second join is harmless
    EXPECT_EQ(200, done.load());
}

TEST_F(ThreadPoolTest, ResultsReachTheEngineThreadThroughTheQueue) {
    MainThreadQueue queue;
    const std::thread::id engineThread = std::this_thread::get_id();
    int sum = 0;
    bool allOnEngineThread = true;
    {
        ThreadPool pool(3);
        for (int i = 1; i <= 10; ++i)
            pool.Post([&, i] {
                const int square = i * i;  // the work, off the engine thread
                queue.Enqueue([&, square] {
                    sum += square;
                    allOnEngineThread = allOnEngineThread && std::this_thread::get_id() == engineThread;
                });
            });
        pool.Join();
    }
    // Drain runs the queued closures on this thread, which is why sum and the flag need no
    // atomics. The total is 1 + 4 + ... + 100 = 385.
    EXPECT_EQ(10u, queue.Drain());
    EXPECT_EQ(385, sum);
    EXPECT_TRUE(allOnEngineThread);
}

TEST_F(ThreadPoolTest, AFailingTaskIsLoggedAndThePoolGoesOn) {
    testing::internal::CaptureStderr();
    std::atomic<int> done{0};
    {
        ThreadPool pool(1);
        pool.Post([] { throw std::runtime_error("decode failed"); });
        // An int is no std::exception, so there is no message to print and the log gets the
        // general line instead. The task after it counts only if the sole worker outlived both
        // throws.
        pool.Post([] { throw 7; });
        pool.Post([&] { done.fetch_add(1); });
        pool.Join();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, done.load());
    EXPECT_THAT(err, testing::HasSubstr("[Exception] std::runtime_error: decode failed\n"));
    EXPECT_THAT(err, testing::HasSubstr("[Exception] unknown exception in a pool task\n"));
}

TEST_F(ThreadPoolTest, StopDropsTasksNotStarted) {
    ThreadPool pool(1);
    std::promise<void> started, release;
    std::atomic<int> ran{0};
    pool.Post([&, wait = release.get_future().share()] {
        started.set_value();
        wait.wait();
        ran.fetch_add(1);
    });
    // Now the only worker is held inside the first task, so the ten posted next must stay queued
    // until Stop. Releasing it before Stop would let some of them run, and joining before the
    // release would never return.
    started.get_future().wait();
    for (int i = 0; i < 10; ++i) pool.Post([&] { ran.fetch_add(100); });
    pool.Stop();
    EXPECT_FALSE(pool.Post([&] { ran.fetch_add(100); }));
    release.set_value();
    pool.Join();
    EXPECT_EQ(1, ran.load());  // the running task finished, the queued ones never ran
}

TEST_F(ThreadPoolTest, DefaultPoolIsSharedAndRuns) {
    EXPECT_EQ(&ThreadPool::Default(), &ThreadPool::Default());
    EXPECT_GE(ThreadPool::Default().threadCount(), 2u);
    EXPECT_LE(ThreadPool::Default().threadCount(), 4u);
    std::promise<int> result;
    ThreadPool::Default().Post([&] { result.set_value(6 * 7); });
    EXPECT_EQ(42, result.get_future().get());
}

}  // namespace
}  // namespace engine
