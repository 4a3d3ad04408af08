/*
 * Runs the engine frame by frame on the virtual clock and checks what each frame does to time,
 * fixed steps, queued work, quitting and settlers. The fixture builds a new engine for each test,
 * so frame counts and times start from zero. Small components placed in the scene record what
 * happened, and the test reads them once the frames have run.
 */
#include <gtest/gtest.h>

#include "engine/MainThreadQueue.h"
#include "engine/tests/EngineFixture.h"

namespace engine::test {
namespace {

using FrameLoopTest = EngineTest;

TEST_F(FrameLoopTest, FastModeStepsTheVirtualClock) {
    auto utc0 = engine().clock().UtcNowMicros();
    engine().RunFor(1.0);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-9);
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), 1.0, 1e-6);
    EXPECT_NEAR(double(engine().clock().UtcNowMicros() - utc0), 1e6, 2);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
}

TEST_F(FrameLoopTest, TimeScaleAndFixedSteps) {
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override {
            ++steps;
            EXPECT_FLOAT_EQ(Time::deltaTime(), Time::fixedDeltaTime());
        }
    };
    auto* f = GameObject::Create("F")->AddComponent<Fixed>();
    // One frame goes by first so that the component has started before the measured second begins.
    engine().RunFrame();  // starts
    engine().RunFor(1.0);
    // One second divided by 0.02 s gives 50 steps; one more or less depends on where the frames
    // fall.
    EXPECT_NEAR(f->steps, 50, 1);  // 0.02 s steps
    Time::set_timeScale(0);
    int before = f->steps;
    double t = Time::timeAsDouble();
    engine().RunFor(1.0);
    EXPECT_EQ(f->steps, before);
    EXPECT_DOUBLE_EQ(Time::timeAsDouble(), t);
    // Unscaled time ignores the zero scale: one frame plus two runs of 1 s come to just over 2.
    EXPECT_GT(Time::unscaledTime(), 2.0f);
}

TEST_F(FrameLoopTest, MainThreadQueueIsDrainedEachFrame) {
    int ran = 0;
    MainThreadQueue::Main().Enqueue([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    engine().RunFrame();
    EXPECT_EQ(ran, 1);
}

TEST_F(FrameLoopTest, QuitEndsRun) {
    struct Quitter : Component {
        void Update() override {
            if (Time::frameCount() == 9) Application::Quit();
        }
    };
    GameObject::Create("Q")->AddComponent<Quitter>();
    // Quit is called while the frame count is 9, and that frame is still finished, so Run returns
    // 10. Later RunFrames calls add nothing.
    EXPECT_EQ(engine().Run(), 10);
    EXPECT_TRUE(engine().quitting());
    engine().RunFrames(5);
    EXPECT_EQ(Time::frameCount(), 10);
}

// The fixture already holds an engine, so constructing another must throw.
TEST_F(FrameLoopTest, OnlyOneEngineAtATime) { EXPECT_THROW(Engine second, std::logic_error); }

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(FrameLoopTest, SettlersRunBeforeTheClockMovesInFastMode) {
    std::vector<double> seen;
    int id = engine().AddSettler([&] { seen.push_back(Time::realtimeSinceStartupAsDouble()); });
    engine().RunFrames(2);
    engine().RemoveSettler(id);
    engine().RunFrame();
    // Three frames run but the settler was removed before the third, hence two entries. The first
    // reads 0 because it ran before the clock's first step.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_DOUBLE_EQ(seen[0], 0.0);
    EXPECT_NEAR(seen[1], 1.0 / 60, 1e-9);
}

}  // namespace
}  // namespace engine::test
