/*
 * Checks a queue that takes actions from several threads and runs them on the thread that calls
 * Drain. Drain returns how many actions it ran, including those that threw, whose errors go to the
 * console and are captured in the fixture's errors. Timed actions are kept apart: they run in a
 * Drain once their time has come, after the untimed ones.
 */
#include "engine/MainThreadQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Console.h"
#include "engine/tests/ConsoleCapture.h"

namespace engine {
namespace {

class MainThreadQueueTest : public testing::Test {
protected:
    void SetUp() override { test::CaptureConsole(LogType::Exception, errors); }
    // Members die only after TearDown, so the console is reset while errors still exists.
    void TearDown() override { Console::Reset(); }

    MainThreadQueue queue;
    std::vector<std::string> errors;
};

TEST_F(MainThreadQueueTest, DrainRunsPendingActionsInOrder) {
    std::string order;
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(0u, queue.Drain());
    for (char c : std::string("abc")) queue.Enqueue([&order, c] { order += c; });
    queue.Enqueue(nullptr);  // ignored
    EXPECT_FALSE(queue.Empty());
    EXPECT_EQ(3u, queue.Drain());
    EXPECT_EQ("abc", order);
    EXPECT_TRUE(queue.Empty());
}

TEST_F(MainThreadQueueTest, TimedActionsRunOnceDueAfterTheUntimedOnesInTheOrderOfTheirTimes) {
    std::string order;
    queue.EnqueueAt(2, [&order] { order += 'c'; });
    queue.EnqueueAt(1, [&order] { order += 'b'; });
    queue.EnqueueAt(2, [&order] { order += 'd'; });
    queue.EnqueueAt(1e15, [&order] { order += 'z'; });  // far past the clock's reading
    EXPECT_TRUE(queue.Empty()) << "timed actions wait for their time";
    EXPECT_EQ(queue.NextTimedAt(), 1);
    queue.Enqueue([&order] { order += 'a'; });
    // Runs a first, though it was queued last, because it is untimed. Then come b at 1 and c and
    // d, both at 2, in the order they were queued; z stays behind.
    EXPECT_EQ(4u, queue.Drain());
    EXPECT_EQ("abcd", order);
    EXPECT_EQ(queue.NextTimedAt(), 1e15);
    EXPECT_EQ(0u, queue.Drain());
    queue.Clear();
    // Clear drops timed actions too, and infinity means that none is waiting.
    EXPECT_EQ(queue.NextTimedAt(), std::numeric_limits<double>::infinity());
}

// The action queues itself again each time it runs. A Drain that also took new arrivals would
// never return, so each one must run exactly one action.
TEST_F(MainThreadQueueTest, ActionsQueuedWhileDrainingWaitForTheNextDrain) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        queue.Enqueue(again);
    };
    queue.Enqueue(again);
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_EQ(1u, queue.Drain());
        EXPECT_EQ(frame, runs);
    }
    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(0u, queue.Drain());
}

TEST_F(MainThreadQueueTest, AFailingActionIsLoggedAndTheRestRun) {
    std::string order;
    queue.Enqueue([&] { order += 'a'; });
    queue.Enqueue([] { throw std::invalid_argument("bad frame"); });
    queue.Enqueue([] { throw 42; });
    queue.Enqueue([&] { order += 'b'; });
    // Both throwing actions count. The int is no std::exception and has no message, so it is
    // logged as unknown.
    EXPECT_EQ(4u, queue.Drain());
    EXPECT_EQ("ab", order);
    EXPECT_THAT(errors, testing::ElementsAre("std::invalid_argument: bad frame", testing::HasSubstr("unknown")));
}

TEST_F(MainThreadQueueTest, ConcurrentProducersLoseNothingAndKeepTheirOrder) {
    constexpr int kProducers = 8, kEach = 5000;
    std::vector<std::vector<int>> seen(kProducers);  // touched on this thread only
    std::atomic<int> running{kProducers};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            // The producers only queue; seen is written when Drain runs the action on this thread,
            // so it needs no lock.
            for (int i = 0; i < kEach; ++i) queue.Enqueue([&seen, p, i] { seen[p].push_back(i); });
            // Comes after the producer's last Enqueue, so once the count is 0 everything is in the
            // queue.
            running.fetch_sub(1);
        });
    // Drain while they produce, as the engine does once per frame.
    std::size_t drained = 0;
    while (running.load() > 0) drained += queue.Drain();
    for (std::thread& t : producers) t.join();
    // Takes what arrived after the loop's last Drain. The total must be 8 * 5000 = 40000.
    drained += queue.Drain();

    EXPECT_EQ(std::size_t{kProducers} * kEach, drained);
    for (int p = 0; p < kProducers; ++p) {
        ASSERT_EQ(std::size_t{kEach}, seen[p].size()) << "producer " << p;
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(i, seen[p][i]) << "producer " << p;
    }
}

TEST_F(MainThreadQueueTest, MainIsOneSharedQueue) {
    // The queue is shared by the whole process, so leftovers of other tests would spoil the count.
    MainThreadQueue::Main().Clear();
    bool ran = false;
    MainThreadQueue::Main().Enqueue([&] { ran = true; });
    EXPECT_EQ(&MainThreadQueue::Main(), &MainThreadQueue::Main());
    EXPECT_EQ(1u, MainThreadQueue::Main().Drain());
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace engine
