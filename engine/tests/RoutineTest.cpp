/*
 * Checks when a Routine coroutine runs, step by step, and what ends it early. Routines write frame
 * numbers or strings into variables of the test, which compares them after driving a chosen number
 * of frames through engine(). A first step runs inside StartRoutine. A routine started before any
 * frame can pass its first wait in frame 0, while one started in frame 0's Update waits until
 * frame 1, so the expected numbers depend on where the start happens.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Routine.h"
#include "engine/tests/EngineFixture.h"

namespace engine::test {
namespace {

class Host : public Component {};

// The members are public because StoppingRules reaches go and host through a RoutineTest&, which
// its derived test class could not do with protected ones.
class RoutineTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::Create("Host");
        host = go->AddComponent<Host>();
    }
    GameObject* go = nullptr;
    Host* host = nullptr;
    std::vector<std::string> trace;
};

// The frame (frameCount) in which each step ran.
Routine Steps(std::vector<int>& frames, std::function<Routine()> wait, int count) {
    // wait is a by-value parameter, so the coroutine frame keeps its own copy across suspensions;
    // frames is a reference and must outlive the routine. A count of 2 records three numbers, one
    // before the first wait.
    frames.push_back(Time::frameCount());
    for (int i = 0; i < count; ++i) {
        co_await wait();
        frames.push_back(Time::frameCount());
    }
}

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    bool ran = false;
    // Parameters are stored in the coroutine frame, whereas captures stay in the closure object,
    // so the capturing lambdas below are kept in a named local while frames run.
    auto r = [](bool& flag) -> Routine {
        flag = true;
        co_return;
    };
    RoutineHandle h = host->StartRoutine(r(ran));
    EXPECT_TRUE(ran);
    EXPECT_FALSE(h.IsRunning());
}

// wait is a factory, since a Routine is one coroutine run and Steps needs a new one for each wait.
struct WaitCase {
    const char* name;
    std::function<Routine()> wait;
    std::vector<int> frames;  // frameCount at each step
};

// These wrap different awaitable types in one return type, so that one table can hold them. A
// finished child resumes its parent at once, so wrapping adds no frame.
Routine WaitNext() { co_await NextFrame{}; }
Routine WaitSeconds(double s) { co_await Seconds{s}; }
Routine WaitReal(double s) { co_await RealSeconds{s}; }

TEST_F(RoutineTest, WaitsResumeOnTheRightFrame) {
    // At 60 frames a second, frame k ends with time (k + 1) / 60.
    WaitCase cases[] = {
        {"next frame", [] { return WaitNext(); }, {0, 1, 2}},
        {"zero seconds", [] { return WaitSeconds(0); }, {0, 1, 2}},
        {"half a second", [] { return WaitSeconds(0.5); }, {0, 30, 60}},
        {"one second real", [] { return WaitReal(1.0); }, {0, 60, 120}},
    };
    for (const WaitCase& c : cases) {
        // Without this reset, the next line would build the new Engine while the old one still
        // lived. A new engine counts from frame 0 again, as the expected numbers assume, and needs
        // its own object and host.
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        go = GameObject::Create("Host");
        host = go->AddComponent<Host>();
        // Start inside the first frame's routine step, as a script would.
        std::vector<int> frames;
        bool started = false;
        struct Starter : Component {
            std::function<void()> fn;
            void Update() override {
                // The exchange empties fn before the call, so later Updates start nothing, and the
                // temporary it returns keeps the closure alive while it runs.
                if (fn) std::exchange(fn, nullptr)();
            }
        };
        go->AddComponent<Starter>()->fn = [&] {
            // Frame 0's Update runs at time 1/60, so half a second is due at 31/60, the time of
            // frame 30.
            host->StartRoutine(Steps(frames, c.wait, 2));
            started = true;
        };
        engine().RunFrames(200);
        EXPECT_TRUE(started);
        EXPECT_EQ(frames, c.frames) << c.name;
    }
}

TEST_F(RoutineTest, TimeScaleStretchesGameSecondsOnly) {
    Time::set_timeScale(0.5f);
    int gameFrame = -1, realFrame = -1;
    auto game = [](int& f) -> Routine {
        co_await Seconds{0.5};
        f = Time::frameCount();
    };
    auto real = [](int& f) -> Routine {
        co_await RealSeconds{0.5};
        f = Time::frameCount();
    };
    // Both start at time 0. Real time reaches 0.5 in the 30th frame, number 29; game time gains
    // 1/120 a frame and needs 60 frames, ending in number 59.
    host->StartRoutine(game(gameFrame));
    host->StartRoutine(real(realFrame));
    engine().RunFrames(120);
    EXPECT_EQ(realFrame, 29);
    EXPECT_EQ(gameFrame, 59);
}

TEST_F(RoutineTest, EndOfFrameComesAfterLateUpdate) {
    struct Late : Component {
        std::vector<std::string>* trace;
        void LateUpdate() override { trace->push_back("late" + std::to_string(Time::frameCount())); }
    };
    go->AddComponent<Late>()->trace = &trace;
    engine().RunFrame();  // Late starts
    auto r = [](std::vector<std::string>& t) -> Routine {
        co_await EndOfFrame{};
        t.push_back("eof" + std::to_string(Time::frameCount()));
        co_await EndOfFrame{};
        t.push_back("eof" + std::to_string(Time::frameCount()));
    };
    trace.clear();
    host->StartRoutine(r(trace));
    engine().RunFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"late1", "eof1", "late2", "eof2"}));
}

TEST_F(RoutineTest, UntilAndWhilePollOncePerFrame) {
    int polls = 0;
    bool open = false;
    int resumedAt = -1;
    auto r = [&]() -> Routine {
        co_await Until{[&] {
            ++polls;
            return open;
        }};
        co_await While{[&] { return !open; }};  // already false: resumes next frame
        resumedAt = Time::frameCount();
    };
    host->StartRoutine(r());
    engine().RunFrames(3);  // polled from the coming frame on
    EXPECT_EQ(polls, 3);
    // The fourth poll, in frame 3, ends Until; While begins in that same step and so resumes in
    // frame 4.
    open = true;
    engine().RunFrames(3);
    EXPECT_EQ(polls, 4);
    EXPECT_EQ(resumedAt, 4);
}

struct Countdown {
    explicit Countdown(int frames) : left(frames) {}
    int left;
    // Each poll counts one down: a Countdown of 3 answers true, true, false and ends its wait on
    // the third poll.
    bool keepWaiting() { return --left > 0; }
};

// A predicate too big for std::function's inline buffer lives on the heap: made inside
// the co_await it must be freed once (GCC 12 freed an aggregate's members twice).
TEST_F(RoutineTest, UntilAndWhileOwnTheirPredicateOnce) {
    int a = 0, b = 0, c = 0, resumed = 0;
    auto r = [&]() -> Routine {
        co_await Until{[&a, &b, &c] { return a + b + c == 3; }};
        co_await While([&a, &b, &c] { return a + b + c != 3; });
        ++resumed;
    };
    host->StartRoutine(r());
    engine().RunFrames(2);
    EXPECT_EQ(resumed, 0);
    a = b = c = 1;
    engine().RunFrames(3);
    EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineTest, CustomWaitablesAndSharedPointersToThem) {
    int done = 0;
    auto r = [&]() -> Routine {
        Countdown c{3};
        co_await c;
        ++done;
        // The first countdown ends in frame 2, so this one is polled in frames 3 and 4 and ends in
        // the latter. The temporary pointer lives in the coroutine until the co_await is over.
        co_await std::make_shared<Countdown>(2);
        ++done;
    };
    host->StartRoutine(r());
    engine().RunFrames(4);
    EXPECT_EQ(done, 1);
    engine().RunFrames(2);
    EXPECT_EQ(done, 2);
}

TEST_F(RoutineTest, NestedRoutinesRunInlineAndResumeTheParentAtOnce) {
    auto child = [](std::vector<std::string>& t) -> Routine {
        t.push_back("child start " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        t.push_back("child end " + std::to_string(Time::frameCount()));
    };
    auto parent = [&](std::vector<std::string>& t) -> Routine {
        t.push_back("parent start");
        // When the child ends in frame 0 the parent goes on in the same step and starts the second
        // child there, whose NextFrame then lasts until frame 1.
        co_await child(t);
        t.push_back("parent after " + std::to_string(Time::frameCount()));
        co_await child(t);  // a second child in the same step
        t.push_back("parent end " + std::to_string(Time::frameCount()));
    };
    RoutineHandle h = host->StartRoutine(parent(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start 0"}));
    engine().RunFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"parent start", "child start 0", "child end 0", "parent after 0",
                                               "child start 0", "child end 1", "parent end 1"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, ExceptionsPropagateToTheParentThenEndTheRoutine) {
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("deep failure");
    };
    bool caught = false;
    auto catching = [&]() -> Routine {
        try {
            co_await failing();
        } catch (const std::runtime_error&) {
            caught = true;
        }
    };
    auto uncaught = [&]() -> Routine {
        // With no try block here the exception leaves the outermost routine, which ends with one
        // logged error; the one handled in catching logs nothing.
        co_await failing();
        trace.push_back("never");
    };
    host->StartRoutine(catching());
    RoutineHandle h = host->StartRoutine(uncaught());
    engine().RunFrames(3);
    EXPECT_TRUE(caught);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(h.IsRunning());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("deep failure"), std::string::npos);
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, StoppingRules) {
    struct Case {
        const char* name;
        std::function<void(RoutineTest&, RoutineHandle&)> stop;
        bool stops;
    } cases[] = {
        {"StopRoutine", [](RoutineTest&, RoutineHandle& h) { h.Stop(); }, true},
        {"StopAllRoutines", [](RoutineTest& t, RoutineHandle&) { t.host->StopAllRoutines(); }, true},
        {"object deactivated", [](RoutineTest& t, RoutineHandle&) { t.go->SetActive(false); }, true},
        {"parent deactivated",
         [](RoutineTest& t, RoutineHandle&) {
             GameObject* p = GameObject::Create("P");
             t.go->transform().SetParent(&p->transform());
             p->SetActive(false);
         },
         true},
        {"host destroyed", [](RoutineTest& t, RoutineHandle&) { Destroy(t.host); }, true},
        {"component disabled", [](RoutineTest& t, RoutineHandle&) { t.host->set_enabled(false); }, false},
    };
    for (const Case& c : cases) {
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        go = GameObject::Create("Host");
        host = go->AddComponent<Host>();
        int ticks = 0;
        RoutineHandle h = host->StartRoutine(Forever(ticks));
        engine().RunFrames(2);
        c.stop(*this, h);
        engine().RunFrame();  // a destroyed host goes at the end of this frame
        int after = ticks;
        engine().RunFrames(3);
        // Three further frames must leave ticks unchanged in the stopping cases, while the routine
        // of a merely disabled component goes on ticking.
        EXPECT_EQ(ticks != after, !c.stops) << c.name;
        EXPECT_EQ(h.IsRunning(), !c.stops) << c.name;
    }
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrItsHost) {
    RoutineHandle self;
    int steps = 0;
    auto r = [&]() -> Routine {
        ++steps;
        // The first step runs inside StartRoutine, before its result is assigned to self, so self
        // is usable only after this wait.
        co_await NextFrame{};
        ++steps;
        self.Stop();
        Destroy(&host->gameObject());
        co_await NextFrame{};
        ++steps;
    };
    self = host->StartRoutine(r());
    engine().RunFrames(4);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutine) {
    int ticks = 0;
    RoutineHandle worker;
    auto waiter = [&]() -> Routine {
        co_await worker;
        trace.push_back("done " + std::to_string(Time::frameCount()));
    };
    auto limited = [&]() -> Routine {
        co_await Seconds{0.1};
        ++ticks;
    };
    // worker must be assigned before waiter starts, since waiter reads it in its first step. Time
    // 0.1 is reached in frame 5, at (5 + 1) / 60, and waiter resumes in that same frame.
    worker = host->StartRoutine(limited());
    host->StartRoutine(waiter());
    engine().RunFrames(10);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(trace, std::vector<std::string>{"done 5"});
}

TEST_F(RoutineTest, InactiveHostRefusesToStart) {
    go->SetActive(false);
    int ticks = 0;
    // Not even the first step runs, and the refusal is logged as an error.
    RoutineHandle h = host->StartRoutine(Forever(ticks));
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(RoutineTest, PlainHostsOutsideTheScene) {
    int ticks = 0;
    {
        RoutineHost plain;
        plain.StartRoutine(Forever(ticks));
        engine().RunFrames(2);
        EXPECT_EQ(plain.RunningRoutineCount(), 1);
    }  // its routines end with it
    engine().RunFrames(2);
    // One tick comes from the start and one from each of the two frames run while plain existed;
    // the last two frames add none.
    EXPECT_EQ(ticks, 3);
}

TEST_F(RoutineTest, RoutinesStartedDuringTheStepWaitForTheNextFrame) {
    std::vector<int> frames;
    auto inner = [&]() -> Routine {
        frames.push_back(Time::frameCount());
        co_await NextFrame{};
        frames.push_back(Time::frameCount());
    };
    auto outer = [&]() -> Routine {
        co_await NextFrame{};
        // The first step of inner runs here, in frame 0. The step in progress does not satisfy its
        // NextFrame, so it ends in frame 1.
        host->StartRoutine(inner());
    };
    host->StartRoutine(outer());
    engine().RunFrames(3);
    EXPECT_EQ(frames, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace engine::test
