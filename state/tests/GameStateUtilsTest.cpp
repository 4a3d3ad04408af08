/*
 * Checks that a state held through GameStateUtils or KeepStateOnEnable changes at once and comes
 * back when whatever it follows ends. HoldTest starts the states and reads them through small
 * helpers; a test then places a hold, moves the engine on by frames or game time, and reads the
 * state again. The followed work may be a number of seconds, a tween, a condition, a wait
 * instruction or a routine, and HoldEndCases cuts routine holds short in several ways.
 * KeepStateTest ties the hold to a window object instead, so SetActive claims and releases it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/KeepStateOnEnable.h"
#include "state/tests/AppFixture.h"
#include "engine/Time.h"
#include "engine/anim/Tween.h"

namespace game::test {
namespace {

class HoldTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        states_ = &AddStartedStates();
    }
    bool Input() const { return states_->InputEnabled(); }
    bool Content() const { return states_->ContentEnabled(); }
    bool Loading() const { return states_->LoadingActive(); }

    // Runs frames until the state reads `value` (bounded); returns the game time then.
    template <class Read>
    double TimeUntil(Read read, bool value, double limit = 10) {
        while (read() != value && engine::Time::timeAsDouble() < limit) engine().RunFrame();
        // Reaching the limit also ends up here, without failing the test, so the caller has to
        // check the state or the time itself. The limit is a point on the game clock, not a
        // duration counted from the call.
        return engine::Time::timeAsDouble();
    }

    // Not owned. It is set from the reference AddStartedStates returns and must not be used once
    // controller_ is destroyed, because the states go with it.
    GameStateMgr* states_ = nullptr;
};

TEST_F(HoldTest, OverlappingSecondHoldsEndWithTheLast) {
    const double start = engine::Time::timeAsDouble();
    GameStateUtils::DisableInputUntil(1.0f);
    GameStateUtils::DisableInputUntil(3.0f);
    EXPECT_FALSE(Input());
    EXPECT_FALSE(states_->UnderPopupEnabled());  // the cascade follows at once
    engine().RunFor(2.0);
    // Two seconds in, the one-second hold has run out and the three-second one has not, so an
    // early release by the shorter hold would show here.
    EXPECT_FALSE(Input());
    const double back = TimeUntil([&] { return Input(); }, true) - start;
    // The accepted window runs from 3.04 s to about 3.073 s, two sixtieths of a second later; the
    // 1e-6 only absorbs floating-point rounding.
    EXPECT_GE(back, 3.04 - 1e-6);
    EXPECT_LT(back, 3.04 + 2.0 / 60);
}

TEST_F(HoldTest, ConditionAlreadyMetLeavesNoLoadingCover) {
    int flips = 0;
    states_->LoadingActive().OnValueChanged += [&](bool) { ++flips; };
    GameStateUtils::ActiveLoadingUntil([] { return true; });
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Input());
    EXPECT_EQ(flips, 2);  // claimed and released in the one step
}

// No frame runs between the hold and the check, so a default-made tween or an empty condition must
// not leave the state held even until the next frame.
TEST_F(HoldTest, AbsentTweenAndConditionReleaseAtOnce) {
    GameStateUtils::DisableContentUntil(engine::anim::Tween());
    EXPECT_TRUE(Content());
    GameStateUtils::DisableContentUntil(GameStateUtils::Condition());
    EXPECT_TRUE(Content());
}

TEST_F(HoldTest, TweenHoldLastsWhileItPlays) {
    float value = 0;
    auto tween = engine::anim::Tweens::Value<float>(0.0f, 1.0f, 0.5f, [&](float v) { value = v; });
    GameStateUtils::DisableContentUntil(tween);
    EXPECT_FALSE(Content());
    engine().RunFor(0.25);
    EXPECT_FALSE(Content());
    // The tween lasts 0.5 s and 0.25 s have passed, so the limit of 2 is ample. The check after it
    // is what fails if the content never comes back.
    TimeUntil([&] { return Content(); }, true, 2);
    EXPECT_TRUE(Content());
    // The last value has been written by the time the hold is released, so code waiting for the
    // content sees the finished tween.
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(HoldTest, ConditionHoldEndsInTheFrameItHolds) {
    bool done = false;
    GameStateUtils::DisableInputUntil([&] { return done; });
    engine().RunFrames(3);
    EXPECT_FALSE(Input());
    done = true;
    // Exactly one frame is run: a condition polled any later than the frame after it turns true
    // would fail the test.
    engine().RunFrame();
    EXPECT_TRUE(Input());
}

// Completes after the given number of frames. The flag is held by reference, so it has to outlive
// the routine.
engine::Routine Request(int frames, bool& finished) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    finished = true;
}

// The throw comes after the waits, so with a count above zero the hold is already in place when
// the exception reaches it.
engine::Routine Failing(int frames) {
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
    throw std::runtime_error("request failed");
}

// Never completes by itself, so a hold that follows it can end only from outside.
engine::Routine Forever() {
    for (;;) co_await engine::NextFrame{};
}

// Empty on purpose: StartRoutine is called on a component, and this one gives the waiting routine
// an owner.
struct Caller : engine::Component {};

engine::Routine WaitForRequest(GameStateMgr& states, bool& finished, bool& resumed, bool& loadingWhenResumed) {
    co_await GameStateUtils::ActiveLoadingUntil(Request(3, finished));
    // Nothing suspends between the two writes, so a test that sees resumed set can rely on
    // loadingWhenResumed as well.
    resumed = true;
    loadingWhenResumed = states.LoadingActive();
}

TEST_F(HoldTest, RoutineHoldCoversTheRequestAndTheWaiterResumesAfter) {
    bool finished = false;
    bool resumed = false;
    // Starts as true so that the later false can only come from the routine having read the state
    // after its wait.
    bool loadingWhenResumed = true;
    auto* caller = engine::GameObject::Create("Caller")->AddComponent<Caller>();
    caller->StartRoutine(WaitForRequest(*states_, finished, resumed, loadingWhenResumed));
    EXPECT_TRUE(Loading());
    EXPECT_FALSE(Input());  // the cover blocks input through the cascade
    TimeUntil([&] { return resumed; }, true, 1);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(loadingWhenResumed);
    EXPECT_TRUE(Input());
}

// Whatever ends the followed work, the hold lets go.
struct EndCase {
    const char* name;
    // Says what ends the hold. The two throwing kinds follow Failing; the others follow Forever,
    // so the action in the second switch of the test is the one thing that can release them.
    enum Kind { Throws, StoppedHold, HostInactive, HostDestroyed, OverlappingThrow } kind;
};

class HoldEndCases : public HoldTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(HoldEndCases, ReleaseTheState) {
    const EndCase& c = GetParam();
    engine::RoutineHandle held;
    switch (c.kind) {
        case EndCase::Throws: held = GameStateUtils::ActiveLoadingUntil(Failing(2)); break;
        case EndCase::OverlappingThrow:
            // The handle of the failing hold is dropped; held keeps the endless one, which must be
            // stopped by hand later.
            GameStateUtils::ActiveLoadingUntil(Failing(2));
            held = GameStateUtils::ActiveLoadingUntil(Forever());
            break;
        default: held = GameStateUtils::ActiveLoadingUntil(Forever()); break;
    }
    ASSERT_TRUE(Loading());
    // Four frames are more than the two Failing waits for, so the exception has been thrown by the
    // time of the second switch.
    engine().RunFrames(4);
    switch (c.kind) {
        case EndCase::Throws:
            EXPECT_FALSE(held.IsRunning());
            EXPECT_FALSE(Loading());
            EXPECT_TRUE(Input());
            return;
        case EndCase::OverlappingThrow:
            EXPECT_TRUE(Loading());  // the other hold still runs
            held.Stop();
            break;
        case EndCase::StoppedHold: held.Stop(); break;
        case EndCase::HostInactive:
            controller_->SetActive(false);
            // Checked while the host is still off: switching it off must itself release the hold,
            // not switching it on again.
            EXPECT_FALSE(Loading());
            // Back on, the cascades follow their sources again.
            controller_->SetActive(true);
            break;
        case EndCase::HostDestroyed: engine::Destroy(controller_); break;
    }
    if (c.kind == EndCase::HostDestroyed) {
        // The states die with the host; nothing may touch them once it is gone.
        engine().RunFrames(2);
        EXPECT_EQ(GameStateMgr::Instance(), nullptr);
        return;
    }
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Input());
}

// The last argument turns the name field into the test name, so names have to be unique and made
// of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Table, HoldEndCases,
                         ::testing::Values(EndCase{"RoutineThrows", EndCase::Throws},
                                           EndCase{"OneOfTwoThrows", EndCase::OverlappingThrow},
                                           EndCase{"HoldStopped", EndCase::StoppedHold},
                                           EndCase{"HostInactive", EndCase::HostInactive},
                                           EndCase{"HostDestroyed", EndCase::HostDestroyed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HoldTest, WaitInstructionHoldsUntilItCompletes) {
    bool done = false;
    GameStateUtils::DisableInputUntil(engine::Until{[&] { return done; }});
    engine().RunFrames(2);
    EXPECT_FALSE(Input());
    done = true;
    engine().RunFrame();
    EXPECT_TRUE(Input());
}

// ---- KeepStateOnEnable ----

class KeepStateTest : public HoldTest {
protected:
    // The object is switched off before the component is added, so the last SetActive is what
    // first enables it, with its state and value already set.
    engine::GameObject* Window(const char* name, KeepStateOnEnable::StateName state, bool value, bool active = true) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<KeepStateOnEnable>(state, value);
        go->SetActive(active);
        return go;
    }
};

TEST_F(KeepStateTest, TwoWindowsReleaseOnlyWhenBothAreHidden) {
    auto* a = Window("A", KeepStateOnEnable::StateName::UnderPopupEnabled, false);
    EXPECT_FALSE(states_->UnderPopupEnabled());
    EXPECT_FALSE(Content());  // and so the content under it
    auto* b = Window("B", KeepStateOnEnable::StateName::UnderPopupEnabled, false);
    // A is hidden while B still shows, so the state has to stay false on B's claim alone.
    a->SetActive(false);
    EXPECT_FALSE(states_->UnderPopupEnabled());
    b->SetActive(false);
    EXPECT_TRUE(states_->UnderPopupEnabled());
    // The combined state could hide a leftover claim only if channels were ignored, so the window
    // channel is read by itself too.
    EXPECT_TRUE(states_->UnderPopupEnabled().GetChannelValue(GameStateChannel::KeepStateOnEnable));
}

TEST_F(KeepStateTest, NoneHasNoEffect) {
    auto* a = Window("A", KeepStateOnEnable::StateName::None, false);
    EXPECT_TRUE(states_->UnderPopupEnabled());
    EXPECT_TRUE(Content());
    a->SetActive(false);
    EXPECT_TRUE(Content());
}

TEST_F(KeepStateTest, CarriersBindToTheNextGamesStates) {
    auto* a = Window("A", KeepStateOnEnable::StateName::ContentEnabled, false);
    EXPECT_FALSE(Content());
    // The window outlives the states it claimed. From here on states_ is stale, which is why the
    // checks read next and not Content().
    engine::Destroy(controller_);
    engine().RunFrame();
    controller_ = nullptr;
    GameStateMgr& next = AddStates();
    a->SetActive(false);  // releases nothing on the new states
    EXPECT_TRUE(next.ContentEnabled());
    a->SetActive(true);
    EXPECT_FALSE(next.ContentEnabled());
}

}  // namespace
}  // namespace game::test
