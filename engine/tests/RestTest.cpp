/*
 * Checks how many coming frames the engine may pass over because nothing is due in them, and what
 * ends that rest. Components and routines set up a wait, FramesAtRest gives the count and
 * DueAtRest names what keeps the next frame busy. Most tests run on the fixture's simulated clock
 * at 60 frames a second, so counts can be exact; one builds its own engine on the real clock. The
 * last test goes further and has skipped frames caught up in order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/MainThreadQueue.h"
#include "engine/Routine.h"
#include "engine/Sleep.h"
#include "engine/Wakeup.h"
#include "engine/tests/EngineFixture.h"

namespace engine::test {
namespace {

// Counts what reaches it, in the test's `seen`: its Update, and the routine steps and
// the destroy a case gives it.
class Waiter : public Component {
public:
    explicit Waiter(int& seen) : seen_(&seen) {}
    void Update() override {
        ++*seen_;
        // The action is taken out of `onUpdate` before it is called, so it runs in one Update only
        // and may store a new action while running.
        if (onUpdate) std::exchange(onUpdate, nullptr)(*this);
    }
    void OnDestroy() override { ++*seen_; }
    void Step() { ++*seen_; }
    std::function<void(Waiter&)> onUpdate;

private:
    // Points at the fixture's counter, which several waiters may share.
    int* seen_;
};

// The routine holds a reference to the waiter across its suspension, as the ones below do, so the
// waiter must live until the routine ends or is stopped.
Routine WaitSeconds(Waiter& w, double seconds) {
    co_await Seconds{seconds};
    w.Step();
}

Routine WaitRealSeconds(Waiter& w, double seconds) {
    co_await RealSeconds{seconds};
    w.Step();
}

Routine WaitNextFrame(Waiter& w) {
    co_await NextFrame{};
    w.Step();
}

// The flag is read through a reference at each poll, so the caller's variable must outlive the
// routine.
Routine WaitUntil(Waiter& w, const bool& flag) {
    co_await Until{[&flag] { return flag; }};
    w.Step();
}

class RestTest : public EngineTest {
protected:
    // A waiter that, in its first Update, puts itself to sleep (or starts what it waits
    // for) as `arrange` says.
    Waiter& Add(std::function<void(Waiter&)> arrange) {
        Waiter* w = GameObject::Create("waiter")->AddComponent<Waiter>(seen);
        w->onUpdate = std::move(arrange);
        engine().RunFrame();  // Start, then the first Update arranges the wait
        return *w;
    }
    int seen = 0;
};

TEST_F(RestTest, AnEmptySceneHasNothingDue) {
    engine().RunFrame();
    // More than 3600 frames, a minute's worth, stands for "nothing in sight" without fixing the
    // engine's upper limit.
    EXPECT_GT(engine().FramesAtRest(), 60 * 60);
}

// Every frame the count says is empty is: nothing the waiter waits for comes in them,
// and it comes in the frame right after.
struct DueCase {
    const char* name;
    std::function<void(Waiter&)> arrange;
    std::int64_t frames;  // frames at rest right after the arranging frame
};

// Joins the waiter helpers of RestTest with a DueCase parameter, so that one test body runs for
// each kind of wait.
class RestDueTest : public RestTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(RestDueTest, TheCountEndsRightBeforeTheFrameThatIsDue) {
    const DueCase& c = GetParam();
    Add(c.arrange);
    // Taken after the arranging frame, whose own Update has already been counted.
    const int before = seen;
    const std::int64_t rest = engine().FramesAtRest();
    EXPECT_EQ(rest, c.frames);
    for (std::int64_t i = 0; i < rest; ++i) {
        engine().RunFrame();
        ASSERT_EQ(seen, before) << "frame " << i + 1 << " of " << rest << " at rest";
        // The count must also fall by one with each empty frame, reaching 0 just before the frame
        // that is due.
        ASSERT_EQ(engine().FramesAtRest(), rest - i - 1);
    }
    engine().RunFrame();
    EXPECT_GT(seen, before);
}

// A wait of one second is 60 frames and ends in the 60th, which leaves 59 at rest. In the same way
// 10 frames leave 9, 0.5 seconds 29, 0.25 seconds 14 and 2 seconds 119.
INSTANTIATE_TEST_SUITE_P(
    Waits, RestDueTest,
    ::testing::Values(
        DueCase{"SleepForASecond", [](Waiter& w) { SleepFor(w, 1.0); }, 59},
        DueCase{"SleepUntilAFrame", [](Waiter& w) { SleepUntilFrame(w, Time::frameCount() + 10); }, 9},
        DueCase{"RoutineSeconds",
                [](Waiter& w) {
                    // The waiter sleeps first; otherwise its own Update would make every frame due
                    // and hide the routine's wait.
                    SleepUntilWoken(w);
                    w.StartRoutine(WaitSeconds(w, 0.5));
                },
                29},
        DueCase{"RoutineRealSeconds",
                [](Waiter& w) {
                    SleepUntilWoken(w);
                    w.StartRoutine(WaitRealSeconds(w, 0.25));
                },
                14},
        DueCase{"DelayedDestroy",
                [](Waiter& w) {
                    SleepUntilWoken(w);
                    // The end of this wait shows through OnDestroy, which counts into `seen` as
                    // well.
                    Destroy(&w, 2.0);
                },
                119}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestTest, ASlowedClockStretchesTheGameTimeWaitsOnly) {
    Waiter& w = Add([](Waiter& w) { SleepFor(w, 1.0); });
    // At half speed a game second takes 120 frames, so the count goes from 59 to 119 without the
    // waiter being touched.
    Time::set_timeScale(0.5f);
    EXPECT_EQ(engine().FramesAtRest(), 119);
    Time::set_timeScale(0);
    EXPECT_GT(engine().FramesAtRest(), 60 * 60);  // a stopped game clock brings no sleeper
    // Real seconds ignore the scale: 0.25 seconds is still 15 frames, 14 of them at rest, even
    // with the game clock stopped.
    w.StartRoutine(WaitRealSeconds(w, 0.25));
    EXPECT_EQ(engine().FramesAtRest(), 14);
}

TEST_F(RestTest, WhatIsLookedAtEveryFrameLeavesNoFrameAtRest) {
    // A null action leaves the waiter awake, with its Update called in each frame.
    Waiter& awake = Add(nullptr);
    EXPECT_EQ(engine().FramesAtRest(), 0) << "a component on the per-frame list";
    SleepUntilWoken(awake);
    EXPECT_GT(engine().FramesAtRest(), 60 * 60);

    awake.StartRoutine(WaitNextFrame(awake));
    EXPECT_EQ(engine().FramesAtRest(), 0) << "a routine waiting for the next frame";
    // Gives the routine the frame it waits for, so it ends and no longer counts.
    engine().RunFrames(2);
    const bool flag = false;
    awake.StartRoutine(WaitUntil(awake, flag));
    EXPECT_EQ(engine().FramesAtRest(), 0) << "a routine polling a condition";
    awake.StopAllRoutines();
    // The stopped routine is gone from the count after this frame.
    engine().RunFrame();
    EXPECT_GT(engine().FramesAtRest(), 60 * 60);

    MainThreadQueue::Main().Enqueue([] {});
    EXPECT_EQ(engine().FramesAtRest(), 0) << "an action handed to the engine thread";
    engine().RunFrame();
    EXPECT_GT(engine().FramesAtRest(), 60 * 60);

    Input::InjectKeyDown(KeyCode::Space);
    EXPECT_EQ(engine().FramesAtRest(), 0) << "input queued";
    engine().RunFrame();
    // The key's "went down" state lasts one frame, so another frame has to run to end it.
    EXPECT_EQ(engine().FramesAtRest(), 0) << "a key that went down this frame";
    Input::InjectKeyUp(KeyCode::Space);
    // One frame takes up the release and the next ends its "went up" state.
    engine().RunFrames(2);
    EXPECT_GT(engine().FramesAtRest(), 60 * 60);

    GameObject::Create("new")->AddComponent<Waiter>(seen);
    EXPECT_EQ(engine().FramesAtRest(), 0) << "a Start to call";
}

// A mover: what each of its Updates saw, and, in the Update numbered `enableAt`, it
// turns on an object whose Start records its frame.
class Mover : public Component {
public:
    void OnEnable() override {
        // Tells the engine that this component's Updates may be made up later, up to the time
        // `until`, instead of running on time.
        if (sayOnEnable) CatchUpAtRest(*this, until);
    }
    void Update() override {
        frames.push_back(Time::frameCount());
        times.push_back(Time::timeAsDouble());
        // The frame was pushed above, so size() is the number of this Update counted from 1. The
        // default `enableAt` of -1 never matches.
        if (static_cast<int>(frames.size()) == enableAt && toEnable) toEnable->SetActive(true);
    }
    // Infinity means no moment at which an Update has to run on time.
    double until = std::numeric_limits<double>::infinity();
    std::vector<std::int64_t> frames;
    std::vector<double> times;
    int enableAt = -1;
    GameObject* toEnable = nullptr;
    bool sayOnEnable = true;
};

class StartRecorder : public Component {
public:
    void Start() override { startedAt = Time::frameCount(); }
    // Stays -1 until Start has run.
    std::int64_t startedAt = -1;
};

TEST_F(RestTest, WorkToCatchUpKeepsNoFrameDueForAQuarterSecondAtMost) {
    Mover* mover = GameObject::Create("Sea")->AddComponent<Mover>();
    engine().RunFrame();
    EXPECT_EQ(engine().DueAtRest(), std::vector<std::string>{});
    // A quarter of a second at 60 frames a second is 15.
    EXPECT_EQ(engine().FramesAtRest(), 15) << "a quarter second of frames, caught up as the next one runs";

    // 0.1 seconds is 6 frames. The sixth reaches the time and must run, so 5 may rest.
    mover->until = Time::timeAsDouble() + 0.1;
    CatchUpAtRest(*mover, mover->until);
    EXPECT_EQ(engine().FramesAtRest(), 5) << "the frame reaching its time runs on time";

    // An ordinary component with an Update needs each frame on time, which overrides the mover's
    // permission to lag.
    Waiter* other = GameObject::Create("waiter")->AddComponent<Waiter>(seen);
    engine().RunFrame();
    EXPECT_EQ(engine().FramesAtRest(), 0) << "with another component looking every frame";
    Destroy(&other->gameObject());
    engine().RunFrame();
    EXPECT_GT(engine().FramesAtRest(), 0);

    // Withdraws what CatchUpAtRest allowed, so the mover shows up in the due list like any other
    // component.
    DueEveryFrame(*mover);
    EXPECT_EQ(engine().FramesAtRest(), 0);
    EXPECT_EQ(engine().DueAtRest(), std::vector<std::string>{"Update: engine::test::(anonymous namespace)::Mover at Sea"});
    // Set before the mover is enabled, because OnEnable passes this value on.
    mover->until = std::numeric_limits<double>::infinity();
    mover->set_enabled(false);
    mover->set_enabled(true);  // OnEnable says it again
    EXPECT_EQ(engine().FramesAtRest(), 15);
    mover->sayOnEnable = false;
    mover->set_enabled(false);
    // The call is made while the mover is disabled and must leave nothing behind: with OnEnable
    // silent, enabling it makes every frame due again.
    CatchUpAtRest(*mover);  // disabled: nothing to say
    mover->set_enabled(true);
    EXPECT_EQ(engine().FramesAtRest(), 0) << "disabling forgot it";
}

// A plain function, so the type named in the due list is simply void (*)() rather than a lambda's
// compiler-made name.
void QueuedAction() {}

TEST_F(RestTest, TheDueListNamesWhatKeepsAFrameDue) {
    engine().RunFrame();
    EXPECT_EQ(engine().DueAtRest(), std::vector<std::string>{});
    GameObject* parent = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    // The parent gives the due list a path to show, Root/Child, and not just the object's own
    // name.
    child->transform().SetParent(&parent->transform());
    engine().RunFrame();
    Waiter* w = child->AddComponent<Waiter>(seen);
    // Before its first frame the component is listed twice, once for the Start still to come and
    // once for its Update.
    EXPECT_EQ(engine().DueAtRest(), (std::vector<std::string>{"Start: engine::test::(anonymous namespace)::Waiter at Root/Child",
                                                              "Update: engine::test::(anonymous namespace)::Waiter at Root/Child"}));
    engine().RunFrame();
    EXPECT_EQ(engine().DueAtRest(), std::vector<std::string>{"Update: engine::test::(anonymous namespace)::Waiter at Root/Child"});
    SleepUntilWoken(*w);
    EXPECT_EQ(engine().DueAtRest(), std::vector<std::string>{});

    w->StartRoutine(WaitNextFrame(*w));
    const bool flag = false;
    // Never turns true, so the routine keeps polling until StopAllRoutines below.
    w->StartRoutine(WaitUntil(*w, flag));
    MainThreadQueue::Main().Enqueue(&QueuedAction);
    EXPECT_EQ(engine().DueAtRest(),
              (std::vector<std::string>{"routine waiting for a frame: engine::test::(anonymous namespace)::Waiter at Root/Child",
                                        "routine waiting for a condition: engine::test::(anonymous namespace)::Waiter at Root/Child",
                                        "queued for the engine thread: void (*)()"}));
    EXPECT_EQ(engine().FramesAtRest(), 0);
    w->StopAllRoutines();
    engine().RunFrame();
    EXPECT_EQ(engine().DueAtRest(), std::vector<std::string>{});
    EXPECT_GT(engine().FramesAtRest(), 60 * 60);
}

TEST_F(RestTest, ATimedActionKeepsNoFrameDueBeforeItsTime) {
    engine().RunFrame();
    std::vector<int> ran;
    const double now = engine().clock().MonotonicSeconds();
    MainThreadQueue::Main().EnqueueAt(now + 0.1, [&ran] { ran.push_back(100); });
    // Queued second but due first: actions run by their time, not by the order they were queued
    // in.
    MainThreadQueue::Main().EnqueueAt(now + 0.05, [&ran] { ran.push_back(50); });
    EXPECT_EQ(engine().DueAtRest(), std::vector<std::string>{});
    // Frames fall at about 16.7, 33.3 and 50 ms, so two pass empty before the action is due.
    EXPECT_EQ(engine().FramesAtRest(), 2) << "the third frame reaches 50 ms";
    engine().RunFrames(2);
    EXPECT_TRUE(ran.empty());
    engine().RunFrame();
    EXPECT_EQ(ran, std::vector<int>{50});
    // From 50 to 100 ms is again three frames, two of them empty.
    EXPECT_EQ(engine().FramesAtRest(), 2);
    engine().RunFrames(3);
    EXPECT_EQ(ran, (std::vector<int>{50, 100}));
    EXPECT_GT(engine().FramesAtRest(), 60 * 60);

    MainThreadQueue::Main().EnqueueAt(now + 10, [&ran] { ran.push_back(0); });
    MainThreadQueue::Main().Clear();
    EXPECT_GT(engine().FramesAtRest(), 60 * 60) << "a cleared queue holds no timed action";
    // Runs past the cleared action's 10 seconds; the 0 it would have added must not appear.
    engine().RunFor(11);
    EXPECT_EQ(ran, (std::vector<int>{50, 100}));
}

TEST_F(RestTest, AnInputSleeperWakesForTheFrameThatTakesInputUp) {
    Waiter& w = Add([](Waiter& w) { Input::SleepUntilInput(w); });
    // Counts the Update that put the waiter to sleep, so the later comparison shows the woken one
    // alone.
    const int before = seen;
    engine().RunFrames(3);
    EXPECT_EQ(seen, before);
    EXPECT_TRUE(IsAsleep(w));
    Input::InjectKeyDown(KeyCode::Space);
    engine().RunFrame();
    EXPECT_EQ(seen, before + 1) << "its Update in the frame the key went down in";
    EXPECT_FALSE(IsAsleep(w));
}

TEST_F(RestTest, AWakeBeforeTheWaitEndsItAtOnce) {
    // Leaves a wake-up pending while nobody waits; the wait below must take it instead of losing
    // it.
    detail::WakeEngine();
    // Ten minutes ahead, so a wait that missed its wake-up would stall the test rather than pass
    // by timing out.
    const auto far = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count() + 600;
    EXPECT_TRUE(detail::WaitForWakeUntil(far));
    // Taken: the next wait runs to its end.
    EXPECT_FALSE(detail::WaitForWakeUntil(0));
    std::thread other([] { MainThreadQueue::Main().Enqueue([] {}); });
    // True whether the other thread queues its action before or during the wait.
    EXPECT_TRUE(detail::WaitForWakeUntil(far));
    other.join();
    // Removes the action queued above from the shared queue, so that it does not reach a later
    // test.
    MainThreadQueue::Main().Clear();
}

// The real clock, nothing due: the engine sleeps through the frames up to its rest limit
// and counts them as frames that passed empty.
TEST(RealClockRestTest, FramesPassedOverCountAsFramesAndTime) {
    // No fixture stands behind this test, so the shared state it relies on is reset by hand before
    // the engine is made.
    Console::Reset();
    Console::SetStderrEnabled(false);
    Application::Reset();
    Input::Reset();
    MainThreadQueue::Main().Clear();
    Engine engine(Engine::Options{.mode = Engine::Mode::Real});
    detail::WaitForWakeUntil(0);  // a wake-up left from an earlier test's queue
    engine.RunFrame();
    const std::int64_t frames = Time::frameCount();
    engine.RunFor(0.2);
    // The frame that began the run slept through every frame before the one at its end.
    EXPECT_EQ(engine.framesRun(), 2);
    // 0.2 seconds is 12 frames; asking for 10 leaves room for the real clock's jitter.
    EXPECT_GE(engine.framesRested(), 10);
    // The frame count must move on by the one frame run since it was read plus those passed over,
    // so skipped frames leave no gap.
    EXPECT_EQ(Time::frameCount(), frames + 1 + engine.framesRested());
}

// Frames passed over with work to catch up, as the real clock passes them: they are run
// as the engine wakes, each with its own frame count and time, and what the work turned
// on starts in the frame after, as when every frame runs.
TEST_F(RestTest, FramesPassedOverWithWorkToCatchUpAreRunInOrder) {
    // Makes the simulated clock pass over resting frames as the real one does, while the timing
    // stays exact.
    engine().PassOverFramesAtRestInFastMode(true);
    Mover* mover = GameObject::Create("Sea")->AddComponent<Mover>();
    GameObject* late = GameObject::Create("Late");
    auto* recorder = late->AddComponent<StartRecorder>();
    // Switched off before the first frame, so that Start is not called until the mover turns the
    // object on.
    late->SetActive(false);
    mover->enableAt = 5;
    mover->toEnable = late;
    engine().RunFrame();
    engine().RunFor(1.0);
    EXPECT_GE(engine().framesRested(), 50);
    EXPECT_LE(engine().framesRun(), 6) << "a frame a quarter second, and those with a Start";
    // A passed-over frame still gives the mover its Update, so its records must match frames run
    // and frames rested together.
    ASSERT_EQ(mover->frames.size(), static_cast<std::size_t>(engine().framesRun() + engine().framesRested()));
    for (std::size_t i = 1; i < mover->frames.size(); ++i) {
        // The frame numbers must have no gap or repeat, and the times must be one frame apart,
        // although the Updates ran in batches.
        EXPECT_EQ(mover->frames[i], mover->frames[i - 1] + 1) << i;
        EXPECT_NEAR(mover->times[i] - mover->times[i - 1], 1.0 / 60, 1e-9) << i;
    }
    // Index 4 is the fifth Update, the one that turned the object on; its Start belongs to the
    // frame after.
    EXPECT_EQ(recorder->startedAt, mover->frames[4] + 1);
}

}  // namespace
}  // namespace engine::test
