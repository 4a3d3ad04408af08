/*
 * Steps the routine hosts frame by frame: the scene host, which StopAll and a scene change end,
 * and the persistent one, which outlives both. The step counts are exact, because the engine moves
 * only when a test runs frames. Further cases cover the shared waits, the wrapper that logs a
 * routine's exception, and callbacks handed from another thread to the engine's, which are awaited
 * by running frames until they arrive.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

#include "core/CoroutineProxy.h"
#include "core/ExcuteMainThreadTask.h"
#include "core/Yielders.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace game::test {
namespace {

// A routine started between frames takes its first step at once and its next in the
// second frame run after it: a wait always spans the rest of the current frame.

engine::Routine CountFrames(int& frames) {
    // Never ends by itself, only through its handle or its host. The count goes up before the
    // wait, so Start alone gives 1 and n frames after it give n + 1: two frames make 3.
    for (;;) {
        ++frames;
        co_await engine::NextFrame{};
    }
}

class RoutineHostTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // LoadScene needs registered scenes; their builders are empty, as only the change itself
        // matters here.
        engine::SceneManager::Register(0, "Login", [] {});
        engine::SceneManager::Register(1, "Main", [] {});
    }
};

TEST_F(RoutineHostTest, StopAllLeavesThePersistentHostRunning) {
    int scene = 0, kept = 0;
    CoroutineProxy::Start(CountFrames(scene));
    CoroutineProxy::StartWithoutStop(CountFrames(kept));
    engine().RunFrames(2);
    CoroutineProxy::StopAll();
    engine().RunFrames(3);
    // One step at the start and two frames make 3, where StopAll froze it. The persistent routine
    // also gets the three later frames: 1 + 2 + 3 = 6.
    EXPECT_EQ(scene, 3);
    EXPECT_EQ(kept, 6);
}

TEST_F(RoutineHostTest, StopIgnoresPersistentAndEmptyHandles) {
    int scene = 0, kept = 0;
    auto sceneHandle = CoroutineProxy::Start(CountFrames(scene));
    auto keptHandle = CoroutineProxy::StartWithoutStop(CountFrames(kept));
    CoroutineProxy::Stop(keptHandle);
    CoroutineProxy::Stop({});
    EXPECT_TRUE(keptHandle.IsRunning());
    CoroutineProxy::Stop(sceneHandle);
    EXPECT_FALSE(sceneHandle.IsRunning());
    engine().RunFrames(2);
    // Stopped before any frame ran, so only the step taken inside Start counts.
    EXPECT_EQ(scene, 1);
    EXPECT_EQ(kept, 3);
}

TEST_F(RoutineHostTest, SceneChangeEndsTheSceneHostAndKeepsThePersistentOne) {
    int scene = 0, kept = 0;
    CoroutineProxy::Start(CountFrames(scene));
    CoroutineProxy::StartWithoutStop(CountFrames(kept));
    // A Ref turns false once its object is gone, so it can be tested after the scene change. The
    // persistent host is held by plain pointer, only to compare addresses.
    engine::Ref<CoroutineBehaviour> oldHost(&CoroutineProxy::Behaviour());
    CoroutineBehaviour* persistent = &CoroutineProxy::NotDestoryBehaviour();

    engine().RunFrames(2);
    // The change takes effect during the next frame, so the old host still steps once more: 1 + 2
    // + 1 = 4.
    engine::SceneManager::LoadScene(0);  // back to the login screen, as a logout does
    engine().RunFrames(3);
    EXPECT_EQ(scene, 4);  // its first step and the three frames up to the switch
    EXPECT_EQ(kept, 6);

    EXPECT_FALSE(oldHost);
    EXPECT_EQ(engine::GameObject::Find("CoroutineProxy"), nullptr);
    EXPECT_EQ(&CoroutineProxy::NotDestoryBehaviour(), persistent);
    CoroutineProxy::Start(CountFrames(scene));  // makes a new scene host
    EXPECT_NE(engine::GameObject::Find("CoroutineProxy"), nullptr);
    // The new routine shares the counter, and its first step within Start takes it from 4 to 5.
    EXPECT_EQ(scene, 5);
}

TEST_F(RoutineHostTest, HostsLogTheirCreation) {
    // Asking for the host is what creates it; the result is not needed.
    CoroutineProxy::Behaviour();
    EXPECT_EQ(Logged("[CoroutineBehaviour]"), 1);
}

TEST_F(RoutineHostTest, WaitsAreSharedPerExactDuration) {
    EXPECT_EQ(&Yielders::GetWaitForSeconds(1), &Yielders::GetWaitForSeconds(1));
    // nextafter gives the smallest float above 1, so the waits are keyed by the exact value, with
    // no rounding.
    EXPECT_NE(&Yielders::GetWaitForSeconds(1), &Yielders::GetWaitForSeconds(std::nextafter(1.0f, 2.0f)));
    EXPECT_EQ(&Yielders::EndOfFrame(), &Yielders::EndOfFrame());
    EXPECT_EQ(&Yielders::FixedStep(), &Yielders::FixedStep());
}

TEST_F(RoutineHostTest, BadDurationIsLoggedAndBecomesATenth) {
    // NaN is unequal even to itself, so it could never be found again as a key; the shared wait
    // for 0.1 stands in for it.
    const auto& wait = Yielders::GetWaitForSeconds(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(&wait, &Yielders::GetWaitForSeconds(0.1f));
    EXPECT_EQ(Logged("Error seconds to GetWaitForSeconds, StackTrace :"), 1);
    ClearLogs();
    Yielders::GetWaitForSeconds(std::numeric_limits<float>::infinity());
    EXPECT_EQ(Logged("Error seconds to GetWaitForSeconds"), 1);
}

TEST_F(RoutineHostTest, SharedWaitServesManyRoutinesAtOnce) {
    int done = 0;
    // The routines reach `done` through this closure, not through copies in their own frames, so
    // the closure has to live as long as they run.
    auto wait = [&](int frames) -> engine::Routine {
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
        co_await Yielders::GetWaitForSeconds(0.5f);
        ++done;
    };
    CoroutineProxy::Start(wait(0));
    CoroutineProxy::Start(wait(15));  // starts waiting a quarter second later
    // Fifteen frames take 0.25 s, so the waits end near 0.5 s and 0.75 s: one is over at 0.55 s,
    // both at 0.8 s. A start time kept in the shared wait would mix the two up.
    engine().RunFor(0.55);
    EXPECT_EQ(done, 1);
    engine().RunFor(0.25);
    EXPECT_EQ(done, 2);
}

TEST_F(RoutineHostTest, SafeExecuteLogsAFailureOnceAndEnds) {
    int steps = 0, other = 0;
    auto failing = [&]() -> engine::Routine {
        ++steps;
        co_await engine::NextFrame{};
        ++steps;
        co_await engine::NextFrame{};
        throw std::runtime_error("third step failed");
    };
    auto handle = CoroutineProxy::Start(Yielders::SafeExecute(failing(), "TaskQueue"));
    CoroutineProxy::Start(CountFrames(other));
    engine().RunFrames(4);
    // One step at the start and one in the first frame; the second frame throws before it counts.
    // Frames three and four show that the ended routine is not resumed and not logged again.
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Logged("[TaskQueue] Exception, Message: third step failed; Stack: runtime_error"), 1);
    EXPECT_EQ(other, 5);  // the host goes on
}

// Waits for pool work without sleeping: frames run until it has come back.
template <class Done>
void RunUntil(engine::Engine& e, Done done) {
    // Bounded by real time, not by a frame count: a loaded machine may take long to
    // schedule the pool thread.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before each frame, so one that holds already runs none. Running out
    // of time only returns; the caller's next expectation reports the failure.
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        e.RunFrame();
        std::this_thread::yield();
    }
}

TEST_F(RoutineHostTest, MainThreadTaskRunsTheCallbackOnTheEngineThread) {
    std::atomic<bool> ran{false};
    std::thread::id where;
    std::thread vendor([&] {
        ExcuteMainThreadTask([&] {
            where = std::this_thread::get_id();
            // Set after `where`: a thread that sees the flag also sees the finished id.
            ran = true;
        }).Invoke();
    });
    vendor.join();
    // The join guarantees that Invoke has returned, and no frame has run since.
    EXPECT_FALSE(ran);  // never within the call
    RunUntil(engine(), [&] { return ran.load(); });
    EXPECT_TRUE(ran);
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(RoutineHostTest, MainThreadTaskFailuresAreLoggedAndEmptyCallbacksAreFine) {
    ExcuteMainThreadTask(nullptr).Invoke();
    ExcuteMainThreadTask([] { throw std::runtime_error("vendor callback failed"); }).Invoke();
    RunUntil(engine(), [&] { return Logged("vendor callback failed") > 0; });
    EXPECT_EQ(Logged("vendor callback failed"), 1);
}

}  // namespace
}  // namespace game::test
