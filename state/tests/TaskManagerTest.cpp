/*
 * Checks in which order and at what moment TaskManager runs its tasks. Most tests have each task
 * write its name to ran_ and compare that list; several first pause the queue by switching input
 * off, so that a number of tasks are waiting before the first one starts. Action tasks finish
 * within the call that starts them, while routine tasks hold the queue over several frames.
 * Further tests cover tasks that throw, are taken out, or lose their host.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "state/GameTask.h"
#include "state/TaskManager.h"
#include "state/tests/AppFixture.h"

namespace game::test {
namespace {

class TaskQueueTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        states_ = &AddStates();
        manager_ = controller_->AddComponent<TaskManager>();
    }

    // An action task that records its name when it runs.
    std::shared_ptr<GameTask> Action(std::string name, int priority, GameTask::Condition condition = {}) {
        // The name is copied, not moved, into the closure, because SetTaskName still needs it on
        // the next line.
        auto task = GameTask::Create([this, name] { ran_.push_back(name); }, std::move(condition), priority);
        task->SetTaskName(name);
        return task;
    }

    // Input off on a channel of its own: the queue pauses.
    void Pause(bool paused) { states_->InputEnabled().SetValue(!paused, GameStateChannel::Guide); }

    GameStateMgr* states_ = nullptr;
    TaskManager* manager_ = nullptr;
    // What ran, in order. Routines write to it by reference, so it has to outlive them.
    std::vector<std::string> ran_;
};

// Each case queues its tasks while the queue is paused, then lets it go.
struct SelectionCase {
    const char* name;
    std::vector<std::pair<const char*, int>> tasks;  // name, priority, in queue order
    std::vector<const char*> notReady;               // tasks whose condition fails
    std::vector<std::string> order;                  // the order they run in
};

class SelectionCases : public TaskQueueTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionCases, RunInOrderWithinTheFrameThePauseEnds) {
    const SelectionCase& c = GetParam();
    Pause(true);
    for (const auto& [name, priority] : c.tasks) {
        // Comparing through string_view compares the text; two plain char pointers would compare
        // addresses.
        bool ready = std::find(c.notReady.begin(), c.notReady.end(), std::string_view(name)) == c.notReady.end();
        // An empty Condition means "no condition" and counts as met. The lambda never holds, so
        // its task stays queued to the end.
        manager_->Invoke(Action(
            name, priority, ready ? GameTask::Condition() : [] { return false; }));
    }
    engine().RunFrames(2);
    EXPECT_TRUE(ran_.empty());  // nothing starts while paused, even without a condition
    Pause(false);
    // A single frame is enough for every ready task, since an action is finished as soon as it
    // returns and the next can start in the same frame.
    engine().RunFrame();
    EXPECT_EQ(ran_, c.order);
    // Only the tasks whose condition fails remain: with "high" not ready, "low" runs and the count
    // is 1.
    EXPECT_EQ(manager_->QueuedCount(), c.notReady.size());
}

// Priority decides first, then arrival: 0, 100, 25 run as 100, 25, 0, and equal priorities run as
// queued. A waiting task is passed over and does not hold back a lower one that is ready. Negative
// values sort the same way, so 0 runs before -20 and -20 before -1000.
INSTANTIATE_TEST_SUITE_P(
    Table, SelectionCases,
    ::testing::Values(
        SelectionCase{"TiesGoToTheEarliest", {{"A", 100}, {"B", 100}}, {}, {"A", "B"}},
        SelectionCase{"HigherFirst", {{"low", 0}, {"high", 100}, {"mid", 25}}, {}, {"high", "mid", "low"}},
        SelectionCase{"ReadyLowBeforeWaitingHigh", {{"low", 0}, {"high", 100}}, {"high"}, {"low"}},
        SelectionCase{
            "ThreeReadyActionsInOneFrame", {{"one", 0}, {"two", 0}, {"three", 0}}, {}, {"one", "two", "three"}},
        SelectionCase{
            "NegativePriorities", {{"guide", -20}, {"bet", -1000}, {"default", 0}}, {}, {"default", "guide", "bet"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskQueueTest, AnActionRunsAtOnceWhenNothingHoldsTheQueue) {
    manager_->Invoke(Action("now", 0));
    // No frame has run: the action was executed inside Invoke itself, and it is no longer the
    // current task afterwards.
    EXPECT_EQ(ran_, (std::vector<std::string>{"now"}));
    EXPECT_EQ(manager_->CurrentTask(), nullptr);
}

TEST_F(TaskQueueTest, AWaitingTaskRunsOnceItsConditionHolds) {
    bool ready = false;
    // The condition reads `ready` by reference and is asked again on later frames, so the change
    // below is noticed without queuing the task again.
    manager_->Invoke(Action("later", 100, [&] { return ready; }));
    engine().RunFrames(3);
    EXPECT_TRUE(ran_.empty());
    ready = true;
    engine().RunFrame();
    EXPECT_EQ(ran_, (std::vector<std::string>{"later"}));
}

TEST_F(TaskQueueTest, QueuingTwiceKeepsOneEntry) {
    Pause(true);
    auto task = Action("A", 0);
    manager_->Invoke(task);
    // The task's own Invoke leads to the same queue, where the entry is already present, so the
    // count stays at 1.
    task->Invoke();
    EXPECT_EQ(manager_->QueuedCount(), 1u);
    EXPECT_TRUE(manager_->IsTaskInvoke("A"));
    Pause(false);
    engine().RunFrame();
    EXPECT_EQ(ran_, (std::vector<std::string>{"A"}));
    EXPECT_FALSE(manager_->IsTaskInvoke("A"));
}

TEST_F(TaskQueueTest, CreateWithoutAnActionGivesNone) {
    // An empty function and an empty routine both give a null task instead of one that would fail
    // when run.
    EXPECT_EQ(GameTask::Create(std::function<void()>()), nullptr);
    EXPECT_EQ(GameTask::Create(engine::Routine()), nullptr);
    EXPECT_NE(GameTask::Create([] {})->StackInfo, "");
}

// Suspends `count` times between its two log entries. `name` is taken by value so that it lives in
// the coroutine's own frame; `log` is a reference and must outlive the routine.
engine::Routine Frames(int count, std::vector<std::string>& log, std::string name) {
    log.push_back(name + " start");
    for (int i = 0; i < count; ++i) co_await engine::NextFrame{};
    log.push_back(name + " end");
}

TEST_F(TaskQueueTest, ARoutineTaskHoldsTheQueueWhileItRuns) {
    auto routine = GameTask::Create(Frames(3, ran_, "routine"), {}, 0);
    routine->SetTaskName("routine");
    manager_->Invoke(routine);
    // The routine is suspended at its first wait, and a suspended task remains the current one.
    EXPECT_EQ(manager_->CurrentTask(), routine);
    // Queued from inside the running task's span: waits for it, whatever its priority.
    manager_->Invoke(Action("next", 100));
    manager_->Invoke(routine);  // the running task: nothing
    // Only "next" is counted. The running task is not in the queue, though IsTaskInvoke still
    // reports it.
    EXPECT_EQ(manager_->QueuedCount(), 1u);
    EXPECT_TRUE(manager_->IsTaskInvoke("routine"));
    manager_->UnInvoke(routine);  // does not stop it
    // Five frames cover the routine's three waits and leave room for "next". Its priority of 100
    // against 0 did not let it interrupt.
    engine().RunFrames(5);
    EXPECT_EQ(ran_, (std::vector<std::string>{"routine start", "routine end", "next"}));
}

TEST_F(TaskQueueTest, ATaskQueuedByTheRunningActionRunsAfterIt) {
    std::shared_ptr<GameTask> inner = Action("inner", 100);
    auto outer = GameTask::Create(
        [&] {
            ran_.push_back("outer");
            // Only queues `inner`. It starts once `outer` has returned, not nested inside it, but
            // still within the outer Invoke call, as no frame runs in this test.
            inner->Invoke();
            ran_.push_back("outer done");
        },
        {}, 0);
    manager_->Invoke(outer);
    EXPECT_EQ(ran_, (std::vector<std::string>{"outer", "outer done", "inner"}));
}

TEST_F(TaskQueueTest, AThrowingActionIsLoggedAndTheQueueGoesOn) {
    Pause(true);
    // Priority 10 puts the throwing task ahead of "after", so "after" can only run if the queue
    // survives the exception.
    manager_->Invoke(GameTask::Create([] { throw std::runtime_error("boom"); }, {}, 10));
    manager_->Invoke(Action("after", 0));
    Pause(false);
    engine().RunFrame();
    EXPECT_EQ(ran_, (std::vector<std::string>{"after"}));
    EXPECT_EQ(CountLines("Exception, Message: boom; Stack: "), 1);
}

engine::Routine Throwing() {
    // The wait moves the throw to a later frame, so it comes out of a resumed routine and not out
    // of the Invoke call.
    co_await engine::NextFrame{};
    throw std::runtime_error("step failed");
}

TEST_F(TaskQueueTest, AThrowingRoutineEndsAndTheQueueGoesOn) {
    manager_->Invoke(GameTask::Create(Throwing(), {}, 10));
    manager_->Invoke(Action("after", 0));
    engine().RunFrames(3);
    EXPECT_EQ(ran_, (std::vector<std::string>{"after"}));
    EXPECT_EQ(CountLines("[TaskManager] Exception, Message: step failed"), 1);
}

TEST_F(TaskQueueTest, AThrowingConditionCountsAsNotMet) {
    manager_->Invoke(Action("bad", 100, []() -> bool { throw std::runtime_error("no"); }));
    // "bad" has the higher priority and is asked first; its exception counts as false, so "good"
    // runs at once.
    manager_->Invoke(Action("good", 0));
    EXPECT_EQ(ran_, (std::vector<std::string>{"good"}));
}

TEST_F(TaskQueueTest, UnInvokeTakesAQueuedTaskOut) {
    Pause(true);
    auto task = Action("gone", 0);
    manager_->Invoke(task);
    manager_->UnInvoke(task);
    // A null task is accepted and changes nothing.
    manager_->UnInvoke(nullptr);
    Pause(false);
    engine().RunFrame();
    EXPECT_TRUE(ran_.empty());
}

TEST_F(TaskQueueTest, StoppingTheManagerFreesTheQueue) {
    manager_->Invoke(GameTask::Create(Frames(100, ran_, "long"), {}, 0));
    controller_->SetActive(false);  // the running routine stops with its host
    EXPECT_EQ(manager_->CurrentTask(), nullptr);
    controller_->SetActive(true);
    manager_->Invoke(Action("next", 0));
    // Only the last entry is compared, because "long start" is already in the list. "next" runs
    // inside Invoke, which it could not do if the stopped routine still held the queue.
    EXPECT_EQ(ran_.back(), "next");
}

TEST_F(TaskQueueTest, DetailLogListsTheQueue) {
    Pause(true);
    ClearLines();
    manager_->Invoke(Action("A", 5));
    // Entries are numbered from 1. The predicate reads True because a task without a condition
    // counts as ready, even while the queue is paused.
    EXPECT_EQ(CountLines("operate=add, task:A\ntotal tasks count:1\ncurrent task:null\ntask#1:A, priority=5, "
                         "predicate=True\nTaskManager.IsPause = True\n"),
              1);
}

}  // namespace
}  // namespace game::test
