/*
 * Checks a queue of actions that is drained under a time budget in milliseconds. The actions
 * advance the virtual clock instead of sleeping, so the time a drain has used is exact and the
 * tests don't depend on the machine's speed. Each action also records its number in ran, which
 * shows what ran and in which order.
 */
#include "sdk/core/KTRunActionThrottleQueue.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <thread>

#include "sdk/core/tests/SdkFixture.h"

namespace pivotra {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ThrottleQueueTest : public test::SdkTest {
protected:
    // An action that "takes" `ms` of wall-clock time and records its number.
    std::function<void()> Work(int id, double ms) {
        // The action holds a pointer to the fixture, and Advance takes seconds, so 2.5 ms becomes
        // 0.0025.
        return [this, id, ms] {
            ran.push_back(id);
            clock().Advance(ms / 1000.0);
        };
    }
    KTRunActionThrottleQueue queue;
    std::vector<int> ran;
};

TEST_F(ThrottleQueueTest, StopsOnceMoreThanTheBudgetHasPassed) {
    const struct {
        std::vector<double> durations;
        int budget;
        std::vector<int> firstDrain;
    } cases[] = {
        {{3, 3, 3}, 5, {0, 1}},        // 6 ms is more than 5
        {{20}, 5, {0}},                // one long action still runs in full
        {{2.5, 2.5, 1}, 5, {0, 1, 2}},  // exactly 5 ms is not more than 5
        {{0, 0, 0}, 0, {0, 1, 2}},
        {{1, 1}, 0, {0}},
    };
    // The budget is compared after an action has run. With a budget of 0, three actions of 0 ms
    // all run because 0 is not more than 0, while a 1 ms action runs and then ends the drain.
    for (const auto& c : cases) {
        ran.clear();
        queue.Clear();
        for (std::size_t i = 0; i < c.durations.size(); ++i) queue.Enqueue(Work(static_cast<int>(i), c.durations[i]));
        queue.ExecuteTimeAtMost(c.budget);
        EXPECT_EQ(ran, c.firstDrain) << "budget " << c.budget;
        queue.ExecuteTimeAtMost(1000);
        EXPECT_EQ(ran.size(), c.durations.size()) << "the rest runs in the next drain";
    }
}

TEST_F(ThrottleQueueTest, AThrowingActionIsLoggedAndTheOthersRunWithoutAClockCheck) {
    queue.Enqueue(Work(0, 10));
    queue.Enqueue([this] {
        clock().Advance(0.01);
        throw std::runtime_error("queued failure");
    });
    queue.Enqueue(Work(2, 0));
    // An empty function is accepted and leaves no trace: the log below holds just the line of the
    // throwing action.
    queue.Enqueue(nullptr);
    queue.ExecuteTimeAtMost(100);
    EXPECT_THAT(ran, ElementsAre(0, 2));
    EXPECT_THAT(lines(), ElementsAre(HasSubstr("[Error][Pivotra][KTRunActionThrottleQueue]\nruntime_error:queued failure")));
}

TEST_F(ThrottleQueueTest, ClearDropsPendingActions) {
    // Enqueues from another thread; the join makes sure that all three actions are pending before
    // Clear runs.
    std::thread([&] {
        for (int i = 0; i < 3; ++i) queue.Enqueue(Work(i, 0));
    }).join();
    queue.Clear();
    queue.ExecuteTimeAtMost(5);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(queue.IsEmpty());
}

}  // namespace
}  // namespace pivotra
