#include "sdk/core/PivotraLifecycleObserver.h"

#include <functional>
#include <thread>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Time.h"
#include "sdk/core/tests/SdkFixture.h"

namespace pivotra::test {
namespace {

struct Observer : IOnUpdateObserver {
    int calls = 0;
    std::function<void()> onFirstCall;
    bool throws = false;
    void OnUpdate() override {
        if (++calls == 1 && onFirstCall) onFirstCall();
        if (throws) throw std::runtime_error("observer fails");
    }
};

// An observer that names its own dues: `next` picks the due after each call.
struct DueObserver : IOnUpdateObserver {
    UpdateDue due = UpdateDue::WhenWoken();
    std::function<UpdateDue(std::int64_t frame, double now)> next;
    std::vector<std::int64_t> frames;
    void OnUpdate() override {
        const std::int64_t frame = engine::Time::frameCount();
        frames.push_back(frame);
        if (next) due = next(frame, engine::Clock::Current().MonotonicSeconds());
    }
    UpdateDue NextUpdateDue() const override { return due; }
};

class LifecycleTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        KTLogger::SetLevel(KTLogLevel::DEBUG);
        holder_ = engine::GameObject::Create("holder");
        lifecycle_ = holder_->AddComponent<PivotraLifecycleObserver>();
    }

    engine::GameObject* holder_ = nullptr;
    PivotraLifecycleObserver* lifecycle_ = nullptr;
};

TEST_F(LifecycleTest, ChangesMadeDuringAPassApplyAfterItAdditionsBeforeRemovals) {
    struct Case {
        const char* name;
        bool bRegistered;                                                 // before the first pass
        std::function<void(PivotraLifecycleObserver&, Observer&, Observer&)> inPass;  // run by A's first call
        int aCalls, bCalls;                                               // after three frames
    } cases[] = {
        {"A unschedules itself", false, [](auto& l, auto& a, auto&) { l.UnscheduleUpdate(&a); }, 1, 0},
        {"A schedules B: B starts next frame", false, [](auto& l, auto&, auto& b) { l.ScheduleUpdate(&b); }, 3, 2},
        {"B scheduled then unscheduled", false,
         [](auto& l, auto&, auto& b) {
             l.ScheduleUpdate(&b);
             l.UnscheduleUpdate(&b);
         },
         3, 0},
        {"B unscheduled then scheduled again", true,
         [](auto& l, auto&, auto& b) {
             l.UnscheduleUpdate(&b);
             l.ScheduleUpdate(&b);
         },
         3, 3},
        {"B unscheduled before it was reached is still called", true,
         [](auto& l, auto&, auto& b) { l.UnscheduleUpdate(&b); }, 3, 1},
        {"A scheduled twice stays once", false,
         [](auto& l, auto& a, auto&) {
             l.ScheduleUpdate(&a);
             l.ScheduleUpdate(&a);
         },
         3, 0},
    };
    for (auto& c : cases) {
        Observer a, b;
        a.onFirstCall = [&] { c.inPass(*lifecycle_, a, b); };
        lifecycle_->ScheduleUpdate(&a);
        if (c.bRegistered) lifecycle_->ScheduleUpdate(&b);
        engine().RunFrames(3);
        EXPECT_EQ(a.calls, c.aCalls) << c.name;
        EXPECT_EQ(b.calls, c.bCalls) << c.name;
        lifecycle_->UnscheduleUpdate(&a);
        lifecycle_->UnscheduleUpdate(&b);
    }
}

TEST_F(LifecycleTest, RegistrationOutsideAPassIgnoresDuplicatesAndStrangers) {
    Observer a, stranger;
    lifecycle_->ScheduleUpdate(&a);
    lifecycle_->ScheduleUpdate(&a);
    lifecycle_->UnscheduleUpdate(&stranger);
    engine().RunFrames(2);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(stranger.calls, 0);
}

TEST_F(LifecycleTest, AFailingObserverIsLoggedEveryFrameAndTheOthersStillRun) {
    Observer failing, after;
    failing.throws = true;
    lifecycle_->ScheduleUpdate(&failing);
    lifecycle_->ScheduleUpdate(&after);
    engine().RunFrames(3);
    EXPECT_EQ(after.calls, 3);
    int errors = 0;
    for (auto& l : output_->Lines())
        if (l.level == KTLogLevel::ERROR && l.text.find("observer fails") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 3);
}

TEST_F(LifecycleTest, EngineCallbacksBecomeEventsAndLogLines) {
    std::vector<std::string> seen;
    lifecycle_->StartEvent += [&] { seen.push_back("start"); };
    lifecycle_->OnAppFocusEvent += [&](bool f) { seen.push_back(std::string("focus ") + (f ? "1" : "0")); };
    lifecycle_->DestroyEvent += [&] { seen.push_back("destroy"); };
    engine().RunFrame();
    engine().SetPaused(true);  // no subscriber: only the log line
    engine().SetFocused(false);
    engine::Destroy(holder_);
    engine().RunFrame();

    EXPECT_EQ(seen, (std::vector<std::string>{"start", "focus 0", "destroy"}));
    auto all = lines();
    auto has = [&](const std::string& text) {
        return std::any_of(all.begin(), all.end(), [&](auto& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("[Event][Pivotra][PivotraLifecycleObserver] OnApplicationPause: True"));
    EXPECT_TRUE(has("[Event][Pivotra][PivotraLifecycleObserver] OnApplicationFocus: False"));
    EXPECT_TRUE(has("[Info][Pivotra][PivotraLifecycleObserver] OnDestroy"));
}

TEST_F(LifecycleTest, ObserversNeverOutliveTheComponent) {
    Observer a;
    lifecycle_->ScheduleUpdate(&a);
    engine().RunFrame();
    engine::Destroy(holder_);
    engine().RunFrames(3);
    EXPECT_EQ(a.calls, 2);  // the object goes at the end of the next frame
}

TEST_F(LifecycleTest, AtRestItSleepsAndARegistrationWakesIt) {
    DueObserver idle;
    lifecycle_->ScheduleUpdate(&idle);
    engine().RunFrames(2);
    EXPECT_TRUE(engine::IsAsleep(*lifecycle_));
    for (const auto& line : engine().DueAtRest()) EXPECT_EQ(line.find("PivotraLifecycleObserver"), std::string::npos) << line;
    EXPECT_TRUE(idle.frames.empty());

    Observer a;
    lifecycle_->ScheduleUpdate(&a);
    EXPECT_FALSE(engine::IsAsleep(*lifecycle_));
    engine().RunFrames(3);
    EXPECT_EQ(a.calls, 3);
    lifecycle_->UnscheduleUpdate(&a);
    engine().RunFrame();
    EXPECT_TRUE(engine::IsAsleep(*lifecycle_));
}

// Each kind of due against what a per-frame observer sees: its work comes on the frame
// it would come on if it were asked every frame, and the component sleeps in between.
TEST_F(LifecycleTest, EachKindOfDueIsCalledOnTheFrameItWouldBeAndSleepsBetween) {
    struct Case {
        const char* name;
        // Given the frame and time of registration, the first due and the rule for the next.
        std::function<UpdateDue(std::int64_t, double)> first;
        std::function<UpdateDue(std::int64_t, double)> next;
    } cases[] = {
        {"every 7 frames", [](std::int64_t f, double) { return UpdateDue::AtFrame(f + 7); },
         [](std::int64_t f, double) { return UpdateDue::AtFrame(f + 7); }},
        {"every 0.1 s", [](std::int64_t, double t) { return UpdateDue::AtTime(t + 0.1); },
         [](std::int64_t, double t) { return UpdateDue::AtTime(t + 0.1); }},
    };
    for (auto& c : cases) {
        DueObserver timed;
        const std::int64_t f0 = engine::Time::frameCount();
        const double t0 = engine::Clock::Current().MonotonicSeconds();
        timed.due = c.first(f0, t0);
        timed.next = c.next;
        // The reference: asked every frame, it records the frames at which the due it
        // tracks the same way has come.
        std::vector<std::int64_t> expected;
        UpdateDue tracked = timed.due;
        struct Probe : IOnUpdateObserver {
            std::function<void()> each;
            void OnUpdate() override { each(); }
        } probe;
        probe.each = [&] {
            const std::int64_t f = engine::Time::frameCount();
            const double now = engine::Clock::Current().MonotonicSeconds();
            if (!tracked.ReachedBy(f, now)) return;
            expected.push_back(f);
            tracked = c.next(f, now);
        };
        lifecycle_->ScheduleUpdate(&timed);
        // The probe runs on a component of its own, never put to sleep.
        auto* other = holder_->AddComponent<PivotraLifecycleObserver>();
        other->ScheduleUpdate(&probe);
        int asleep = 0;
        for (int i = 0; i < 40; ++i) {
            engine().RunFrame();
            if (engine::IsAsleep(*lifecycle_)) ++asleep;
        }
        EXPECT_GE(expected.size(), 3u) << c.name;
        EXPECT_EQ(timed.frames, expected) << c.name;
        EXPECT_GT(asleep, 30) << c.name;
        other->UnscheduleUpdate(&probe);
        engine::Destroy(other);
        lifecycle_->UnscheduleUpdate(&timed);
        engine().RunFrame();
    }
}

TEST_F(LifecycleTest, WakeUpdateFromAnotherThreadBringsTheObserverInTheNextFrame) {
    DueObserver woken;
    lifecycle_->ScheduleUpdate(&woken);
    engine().RunFrames(2);
    ASSERT_TRUE(engine::IsAsleep(*lifecycle_));
    woken.due = UpdateDue::EveryFrame();
    woken.next = [](std::int64_t, double) { return UpdateDue::WhenWoken(); };
    std::thread([this] {
        lifecycle_->WakeUpdate();
        lifecycle_->WakeUpdate();  // one queued wake serves both
    }).join();
    const std::int64_t frame = engine::Time::frameCount();
    engine().RunFrames(3);
    EXPECT_EQ(woken.frames, std::vector<std::int64_t>{frame});
    EXPECT_TRUE(engine::IsAsleep(*lifecycle_));
}

}  // namespace
}  // namespace pivotra::test
